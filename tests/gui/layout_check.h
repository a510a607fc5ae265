#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

// What a person would see wrong on a page of the window as it is laid out now: a control
// that sticks out of its page, a page that sticks out of the window, two controls on top
// of each other, a control shorter than its text needs. Each problem is one line.
std::vector<wxString> LayoutProblems(const wxWindow* frame, const wxWindow* page);
