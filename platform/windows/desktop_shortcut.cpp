#include "platform/desktop_shortcut.h"

// Windows lets the program register the key itself.
std::unique_ptr<DesktopShortcut> BindDesktopShortcut(std::function<void()>)
{
    return nullptr;
}
