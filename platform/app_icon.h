#pragma once

#include <wx/iconbndl.h>

// The program's icon in every size the program file carries.
wxIconBundle LoadAppIcons();
