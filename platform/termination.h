#pragma once

#include <functional>

// Turns the system's requests to end the program (log-out, shutdown, kill)
// into a call of onTerminate on the GUI thread, so that it can close normally.
void InstallTerminationHandler(std::function<void()> onTerminate);
