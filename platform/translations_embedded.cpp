#include "platform/translations.h"

#include "resources/embedded_catalogue.h"

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/translation.h>

namespace
{
const char kDomain[] = "CALCULATOR";
const char kLanguage[] = "ru_RU";

// Serves the catalogue linked into the program, found by name as a Windows resource would be:
// DOMAIN_LANG without regard to case, so only ru_RU matches and no other Russian variant.
class EmbeddedTranslationsLoader : public wxTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (!(domain + "_" + lang).IsSameAs(wxString(kDomain) + "_" + kLanguage, false))
            return nullptr;
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(reinterpret_cast<const char*>(kCatalogueRuRu), kCatalogueRuRuSize),
            domain);
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        if (domain.IsSameAs(kDomain, false))
            languages.push_back(kLanguage);
        return languages;
    }
};
}

void InstallTranslationsLoader()
{
    if (wxTranslations* translations = wxTranslations::Get())
        translations->SetLoader(new EmbeddedTranslationsLoader);
}
