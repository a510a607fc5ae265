#include "platform/translations.h"

#include "resources/embedded_catalogue.h"

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/translation.h>

namespace
{
const char kDomain[] = "CALCULATOR";
const char kLanguage[] = "ru_RU";

bool IsCatalogueName(const wxString& domain, const wxString& lang)
{
    return (domain + "_" + lang).IsSameAs(wxString(kDomain) + "_" + kLanguage, false);
}

// Serves the catalogue linked into the program, found by name as a Windows resource would be:
// DOMAIN_LANG without regard to case, so only ru_RU matches and no other Russian variant.
class EmbeddedTranslationsLoader : public wxTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (!IsCatalogueName(domain, lang) || !IsTheLocalesLanguage(lang))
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

wxTranslationsLoader* CreateProgramTranslationsLoader()
{
    return new EmbeddedTranslationsLoader;
}
