#include "platform/translations.h"

#include <wx/intl.h>
#include <wx/translation.h>

void InstallTranslationsLoader()
{
    // wxLocale makes its translations object only in Init and keeps one that exists: give it ours first.
    wxTranslations* translations = wxTranslations::Get();
    if (!translations)
    {
        translations = new wxTranslations;
        wxTranslations::Set(translations);
    }
    translations->SetLoader(CreateProgramTranslationsLoader());
}

bool IsTheLocalesLanguage(const wxString& language)
{
    const wxLocale* locale = wxGetLocale();
    return !locale || locale->GetCanonicalName().empty() ||
           language.BeforeFirst('.').IsSameAs(locale->GetCanonicalName(), false);
}
