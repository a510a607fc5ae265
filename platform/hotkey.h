#pragma once

#include <functional>
#include <string>

class wxWindow;

// Registers a system-wide hotkey owned by the window. Where the toolkit delivers
// hotkeys as wxEVT_HOTKEY (Windows) the event reaches the owner's event table;
// elsewhere onPress is called on the GUI thread. A key taken by another program
// leaves the owner without a hotkey; nothing is reported.
void RegisterGlobalHotKey(wxWindow* owner, int hotkeyId, int modifiers, int keyCode,
                          std::function<void()> onPress);

// Releases what RegisterGlobalHotKey took for this owner and id.
void UnregisterGlobalHotKey(wxWindow* owner, int hotkeyId);

// True where the program can take a key for itself (X11, Windows); elsewhere the desktop must lend
// it one.
bool CanGrabGlobalHotKey();

// The token of a desktop's activation (an X11 start-up id or a Wayland activation token) that lets
// the next ActivateWindow take the focus; empty for none.
void SetActivationToken(const std::string& token);

// Brings the shown window in front of every other program and gives the
// keyboard to the focus window.
void ActivateWindow(wxWindow* frame, wxWindow* focus);
