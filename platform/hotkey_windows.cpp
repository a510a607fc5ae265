#include "platform/hotkey.h"

#include <wx/window.h>
#include <wx/msw/wrapwin.h>

void RegisterGlobalHotKey(wxWindow* owner, int hotkeyId, int modifiers, int keyCode,
                          std::function<void()>)
{
    // The press arrives as wxEVT_HOTKEY in the owner's event table; a key
    // taken by another program leaves the owner without a hotkey.
    owner->RegisterHotKey(hotkeyId, modifiers, keyCode);
}

void UnregisterGlobalHotKey(wxWindow* owner, int hotkeyId)
{
    owner->UnregisterHotKey(hotkeyId);
}

void ActivateWindow(wxWindow* frame, wxWindow* focus)
{
    ::SetActiveWindow(static_cast<HWND>(frame->GetHWND()));
    ::SetForegroundWindow(static_cast<HWND>(focus->GetHWND()));
}

bool CanGrabGlobalHotKey()
{
    return true;
}

// Windows knows no activation tokens: the command that sends one allows the copy into the foreground.
void SetActivationToken(const std::string&)
{
}
