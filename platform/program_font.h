#pragma once

#include <wx/font.h>

// The face of the program's own texts at a point size: Verdana on Windows, which every copy of it
// has; elsewhere the desktop's own sans face, since a missing Verdana costs a font search per size.
wxFont ProgramFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL);
