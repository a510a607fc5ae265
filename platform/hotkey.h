#pragma once

#include <functional>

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
