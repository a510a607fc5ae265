/*
 * Counts the boxes that are open, nested ones included, so that an action asked for meanwhile
 * waits until the count is back at zero.
 */
#include "frame/message_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <utility>

namespace
{
MessageBoxFunction& CurrentFunction()
{
    static MessageBoxFunction function;
    return function;
}

int g_openBoxes = 0;
// Holds a single waiting action: a later one replaces it.
std::function<void()> g_deferredAction;
}

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    ++g_openBoxes;
    // A copy, so that a replacement made while the box is open does not destroy the function being
    // run.
    const MessageBoxFunction function = CurrentFunction();
    const int answer = function ? function(message, caption, style, parent) : wxMessageBox(message, caption, style, parent);
    if (--g_openBoxes == 0 && g_deferredAction)
        wxTheApp->CallAfter(std::exchange(g_deferredAction, nullptr));
    return answer;
}

void RunWhenNoMessageBoxIsOpen(std::function<void()> action)
{
    if (g_openBoxes == 0)
        action();
    else
        g_deferredAction = std::move(action);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function)
{
    return std::exchange(CurrentFunction(), std::move(function));
}
