#pragma once

#include "platform/window_command_types.h"

#include <functional>
#include <memory>
#include <string>

class wxWindow;

// Hands the command to the running copy, with the activation token that the desktop gave this start
// (empty when it gave none), and waits a few seconds at most for its answer. A copy that ends
// meanwhile passes the command on to the copy that runs next, if any.
CommandDelivery SendWindowCommand(WindowCommand command, const std::string& activationToken);

// The token with which the desktop started this process and would let its window take the focus;
// empty when there is none. Read before the toolkit starts, which takes it from the environment.
std::string StartupActivationToken();

// Makes the window the one that later starts reach, for as long as the object lives, and runs
// onCommand on the GUI thread for each command that arrives. Where a copy already holds that place,
// this one waits in line and takes it when the other ends. Nothing is reported when the system
// offers no way for the commands to arrive.
class WindowCommandService
{
public:
    using Handler = std::function<void(WindowCommand command, const std::string& activationToken)>;

    WindowCommandService(wxWindow* window, Handler onCommand);
    ~WindowCommandService();
    WindowCommandService(const WindowCommandService&) = delete;
    WindowCommandService& operator=(const WindowCommandService&) = delete;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
