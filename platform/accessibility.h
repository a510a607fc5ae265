#pragma once

#include <wx/string.h>

class wxStaticBox;
class wxStaticText;
class wxWindow;

// What a screen reader is told about the program's controls; the window draws them as before.
// On a control made of several widgets it is the one that takes the keyboard focus that is named.

// The name a screen reader speaks for the control, in place of the one the toolkit derives.
void SetAccessibleName(wxWindow* control, const wxString& name);

// The longer text a screen reader reads after the name, such as the text of a help window.
void SetAccessibleDescription(wxWindow* control, const wxString& description);

// The label is read as the label of this control alone; the control takes its name from it unless it
// has a name of its own. Without a control (nullptr) the label labels nothing: a heading, a hint, a spacer.
void SetAccessibleLabel(wxStaticText* label, wxWindow* control);
// The same for the title of a box drawn around the control.
void SetAccessibleLabel(wxStaticBox* box, wxWindow* control);
