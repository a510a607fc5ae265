#include "platform/user_locale.h"

#include <wx/uilocale.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Only a locale variable holding "ru" can make the toolkit name Russian, the one language with a catalogue.
bool MayNameRussian()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"})
    {
        const char* value = std::getenv(variable);
        if (value && strcasestr(value, "ru"))
            return true;
    }
    return false;
}

// The toolkit takes the C locale for English (United States).
bool IsEnglish(const wxString& localeName)
{
    const wxString language = localeName.BeforeFirst('_').BeforeFirst('.').BeforeFirst('@');
    return language.IsSameAs("en", false) || language == "C";
}
}

void UseUserLocale(wxLocale& locale)
{
    // Naming the language builds the toolkit's table of all languages, which only a catalogue could need.
    if (!MayNameRussian() && wxUILocale::UseDefault())
        return;
    locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
    locale.AddCatalog("CALCULATOR");
}

wxLayoutDirection UserLayoutDirection()
{
    // The toolkit looks every language up in that table; English runs left to right without it.
    const wxUILocale& current = wxUILocale::GetCurrent();
    if (IsEnglish(current.GetName()))
        return wxLayout_LeftToRight;
    return current.GetLayoutDirection();
}
