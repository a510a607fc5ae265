#include "app/QUELMARApp.h"
#include "app/command_line.h"
#include "app/start_without_window.h"

#include <wx/init.h>
#include <wx/msw/wrapwin.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

std::string Utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string converted(size - 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &converted[0], size, nullptr, nullptr);
    return converted;
}

std::vector<std::string> ArgumentsAfterProgramName()
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> converted;
    for (int i = 1; i < count; ++i)
        converted.push_back(Utf8(arguments[i]));
    ::LocalFree(arguments);
    return converted;
}

bool HasHandle(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE;
}

// A window program has no console of its own: what it prints goes to the console it was typed in, unless
// the output was redirected. Only a start that ends at once takes it: closing a console ends its programs.
void PrintToParentConsole()
{
    if (HasHandle(STD_OUTPUT_HANDLE) && HasHandle(STD_ERROR_HANDLE))
        return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!HasHandle(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!HasHandle(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show)
{
    const std::vector<std::string> arguments = ArgumentsAfterProgramName();
    if (ParseCommandLine(arguments).request != StartRequest::Window)
        PrintToParentConsole();
    const StartChoice start = StartWithoutWindow(arguments);
    if (start.exitStatus)
        return *start.exitStatus;
    CreateApplication(start.silent);
    return wxEntry(instance, previous, nullptr, show);
}
