#include "platform/translations.h"

#include <wx/intl.h>
#include <wx/translation.h>

namespace
{
// Reads catalogues from resources of type "MOFILE" named DOMAIN_LANG (e.g. CALCULATOR_RU_RU), but only
// for the language of the program's locale: for the default language the toolkit offers the closest
// variant it has (ru_RU to ru_UA), which the program must not take.
class LocaleResourceTranslationsLoader : public wxResourceTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        const wxLocale* locale = wxGetLocale();
        if (locale && !locale->GetCanonicalName().empty() &&
            !lang.BeforeFirst('.').IsSameAs(locale->GetCanonicalName(), false))
            return nullptr;
        return wxResourceTranslationsLoader::LoadCatalog(domain, lang);
    }
};
}

void InstallTranslationsLoader()
{
    // wxLocale makes its translations object only in Init and keeps one that exists: give it ours first.
    wxTranslations* translations = wxTranslations::Get();
    if (!translations)
    {
        translations = new wxTranslations;
        wxTranslations::Set(translations);
    }
    translations->SetLoader(new LocaleResourceTranslationsLoader);
}
