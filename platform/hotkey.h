#pragma once

#include <wx/event.h>

class wxWindow;

// A press of a registered hotkey, sent to the window that owns it as a wxKeyEvent whose id is the hotkey's:
// the toolkit's own wxEVT_HOTKEY where it has one (Windows), an event of the same kind elsewhere.
extern const wxEventTypeTag<wxKeyEvent>& kGlobalHotKeyEvent;

// The owner's static event-table entry for the presses of one of its hotkeys, as EVT_HOTKEY would be.
#define EVT_GLOBAL_HOTKEY(hotkeyId, handler) \
    wx__DECLARE_EVT1(kGlobalHotKeyEvent, hotkeyId, wxKeyEventHandler(handler))

// Registers a system-wide hotkey owned by the window, whose presses reach it as kGlobalHotKeyEvent. A key
// taken by another program leaves the owner without a hotkey; nothing is reported.
void RegisterGlobalHotKey(wxWindow* owner, int hotkeyId, int modifiers, int keyCode);

// Releases what RegisterGlobalHotKey took for this owner and id.
void UnregisterGlobalHotKey(wxWindow* owner, int hotkeyId);

// True where the program can take a key for itself (X11, Windows); elsewhere the desktop must lend
// it one.
bool CanGrabGlobalHotKey();
