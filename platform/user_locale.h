#pragma once

#include <wx/intl.h>

// The user's language and conventions, the C library's number formatting too, with the program's
// catalogue: what wxLocale::Init with the default language and AddCatalog("CALCULATOR") give.
void UseUserLocale(wxLocale& locale);

// The direction the user's language is written in, as the toolkit's application object gives it.
wxLayoutDirection UserLayoutDirection();
