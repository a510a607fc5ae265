#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// A size of the window's layout, given in pixels of a screen at 100 %, in pixels of the window's screen.
wxSize LayoutSize(const wxWindow* window, int width, int height);

// Lets each control on the page be as tall as its font and theme need, and a labelled button or check
// box as wide as its label: the layout's sizes are those of one system at 100 % in English.
void KeepNaturalSizes(wxWindow* page);
