/*
 * Loads the user's default language with the CALCULATOR catalogue and reports the current layout
 * direction.
 */
#include "platform/user_locale.h"

#include <wx/uilocale.h>

void UseUserLocale(wxLocale& locale)
{
    locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
    locale.AddCatalog("CALCULATOR");
}

wxLayoutDirection UserLayoutDirection()
{
    return wxUILocale::GetCurrent().GetLayoutDirection();
}
