#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

using MessageBoxFunction =
    std::function<int(const wxString& message, const wxString& caption, long style, wxWindow* parent)>;

// Every message box of the program goes through here, so that tests can record boxes.
int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent);

// Replaces how boxes are shown; returns the previous function. An empty function restores wxMessageBox.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

// Runs the action now, or, while a message box is open, from the event loop once the
// last box has closed: the code that opened the box may still use what the action ends.
void RunWhenNoMessageBoxIsOpen(std::function<void()> action);
