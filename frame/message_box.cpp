#include "frame/message_box.h"

#include <wx/msgdlg.h>

#include <utility>

namespace
{
MessageBoxFunction& CurrentFunction()
{
    static MessageBoxFunction function;
    return function;
}
}

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    const MessageBoxFunction& function = CurrentFunction();
    if (function)
        return function(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function)
{
    return std::exchange(CurrentFunction(), std::move(function));
}
