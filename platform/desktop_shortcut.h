#pragma once

#include <functional>
#include <memory>

// The program's one shortcut, "show or hide the calculator", lent by the desktop where the program
// cannot take a key itself and the desktop offers a global-shortcuts service. It asks for Alt+NumLock;
// the desktop may let the user choose another key. Lives as long as the object.
class DesktopShortcut
{
public:
    virtual ~DesktopShortcut() = default;
};

// Asks the desktop for the shortcut; onActivated runs on the GUI thread at each press. Null where the
// program grabs the key itself or no desktop service is known; nothing is shown to the user when the
// desktop does not offer it.
std::unique_ptr<DesktopShortcut> BindDesktopShortcut(std::function<void()> onActivated);
