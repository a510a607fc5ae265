#include "platform/translations.h"

#include <wx/translation.h>

namespace
{
// Reads catalogues from resources of type "MOFILE" named DOMAIN_LANG (e.g. CALCULATOR_RU_RU), but only
// for the language of the program's locale.
class LocaleResourceTranslationsLoader : public wxResourceTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        return IsTheLocalesLanguage(lang) ? wxResourceTranslationsLoader::LoadCatalog(domain, lang) : nullptr;
    }
};
}

wxTranslationsLoader* CreateProgramTranslationsLoader()
{
    return new LocaleResourceTranslationsLoader;
}
