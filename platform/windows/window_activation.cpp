#include "platform/window_activation.h"

#include <wx/window.h>
#include <wx/msw/wrapwin.h>

void ActivateWindow(wxWindow* frame, wxWindow* focus)
{
    ::SetActiveWindow(static_cast<HWND>(frame->GetHWND()));
    ::SetForegroundWindow(static_cast<HWND>(focus->GetHWND()));
}

// Windows knows no activation tokens: the command that sends one allows the copy into the foreground.
void SetActivationToken(const std::string&)
{
}

// Windows lets the program that took the hotkey into the foreground by itself.
void NoteUserAction(std::uint32_t)
{
}
