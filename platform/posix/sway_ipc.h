#pragma once

#include <string>

// sway's IPC, as swaymsg speaks it, for the few commands the program gives sway about its own window.

// The criteria that pick the program's main window in sway: the process, the whole title read literally,
// and any further criteria given ("tiling", say). Empty when the title holds what sway's criteria cannot
// quote (a double quote, a backslash).
std::string SwayWindowCriteria(long processId, const std::string& title, const std::string& further = "");

// True when sway's answer to RUN_COMMAND says that every command in it succeeded.
bool SwayCommandsSucceeded(const std::string& reply);

// Runs the commands through the socket at socketPath and waits a second at most for sway's answer;
// true when sway ran each of them.
bool RunSwayCommands(const std::string& socketPath, const std::string& commands);
