/*
 * Passes commands from a newly started copy of the program to the one already running. The service
 * marks its window with a property and enters itself in g_services; the sender looks for that mark
 * among the top-level windows and sends a registered message, whose wParam is the command. The
 * receiving side finds the service by window handle and calls its handler before the sender's call
 * returns.
 */
#include "platform/window_commands.h"

#include <wx/window.h>
#include <wx/msw/wrapwin.h>

#include <map>

namespace
{

// The mark of the program's window among all top-level windows, hidden ones included, and the
// message that carries a command to it.
const wchar_t kWindowMark[] = L"" QUELMAR_APP_ID;
const wchar_t kMessageName[] = L"" QUELMAR_APP_ID ".WindowCommand";
const UINT kCallTimeoutMs = 5000;
const int kAttempts = 5;

UINT CommandMessage()
{
    // Windows gives the same number for the same string to every program in the session, so both
    // copies agree on it.
    static const UINT message = ::RegisterWindowMessageW(kMessageName);
    return message;
}

BOOL CALLBACK FindMarkedWindow(HWND window, LPARAM found)
{
    if (!::GetPropW(window, kWindowMark))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration at the first marked window.
    return FALSE;
}

HWND RunningCopyWindow()
{
    HWND found = nullptr;
    ::EnumWindows(FindMarkedWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

struct WindowCommandService::State
{
    WindowCommandService::Handler onCommand;
    HWND window = nullptr;
};

namespace
{
// Holds plain pointers; each service owns its State and must take its entry out before that State
// goes.
std::map<HWND, WindowCommandService::State*> g_services;

bool HandleCommandMessage(wxWindowMSW* window, WXUINT, WXWPARAM wParam, WXLPARAM)
{
    const auto found = g_services.find(static_cast<HWND>(window->GetHWND()));
    if (found == g_services.end() || wParam > static_cast<WXWPARAM>(WindowCommand::Hide))
        return false;
    // Copied, so that the function outlives a command that destroys the service.
    const WindowCommandService::Handler onCommand = found->second->onCommand;
    onCommand(static_cast<WindowCommand>(wParam), std::string());
    return true;
}
} // namespace

WindowCommandService::WindowCommandService(wxWindow* window, Handler onCommand) : m_state(std::make_shared<State>())
{
    m_state->onCommand = std::move(onCommand);
    m_state->window = static_cast<HWND>(window->GetHWND());
    wxWindow::MSWRegisterMessageHandler(CommandMessage(), HandleCommandMessage);
    ::SetPropW(m_state->window, kWindowMark, reinterpret_cast<HANDLE>(1));
    g_services[m_state->window] = m_state.get();
}

WindowCommandService::~WindowCommandService()
{
    ::RemovePropW(m_state->window, kWindowMark);
    g_services.erase(m_state->window);
}

CommandDelivery SendWindowCommand(WindowCommand command, const std::string&)
{
    // Another round follows only when the window vanished during the call; a window that still
    // exists but did not answer in time means failure at once.
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        HWND window = RunningCopyWindow();
        if (!window)
            return CommandDelivery::NoRunningCopy;
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // Only the program the user works in may hand the foreground on.
        ::AllowSetForegroundWindow(process);
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, CommandMessage(), static_cast<WPARAM>(command), 0, SMTO_ABORTIFHUNG,
                                  kCallTimeoutMs, &answer))
            return CommandDelivery::Delivered;
        // A window gone meanwhile belonged to a copy that ended; another may run.
        if (::IsWindow(window))
            return CommandDelivery::Failed;
    }
    return CommandDelivery::Failed;
}

std::string StartupActivationToken()
{
    return std::string();
}
