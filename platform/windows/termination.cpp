#include "platform/termination.h"

void InstallTerminationHandler(std::function<void()>)
{
    // Windows ends a session with messages of its own, which the toolkit turns into the
    // session events that the frame answers.
}
