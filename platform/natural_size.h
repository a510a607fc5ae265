#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// The size at which the toolkit draws the control whole: as tall as its font and theme need and as
// wide as its label. Unlike the toolkit's best size it never echoes the size the control was made with.
wxSize NaturalSize(wxWindow* control);
