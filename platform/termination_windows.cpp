#include "platform/termination.h"

void InstallTerminationHandler(std::function<void()>)
{
    // Windows ends a session by sending the window a close that cannot be vetoed.
}
