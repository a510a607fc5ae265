#pragma once

#include <cstdint>
#include <string>

class wxWindow;

// The token of a desktop's activation (an X11 start-up id or a Wayland activation token) that lets
// the next ActivateWindow take the focus; empty for none.
void SetActivationToken(const std::string& token);

// The server time of a key press that the program took for itself (the hotkey): the user's action
// that a window manager wants to see before it lets a window take the focus.
void NoteUserAction(std::uint32_t serverTime);

// Brings the shown window in front of every other program and gives the
// keyboard to the focus window.
void ActivateWindow(wxWindow* frame, wxWindow* focus);
