/*
 * Settles whatever needs no window before the toolkit starts, and enters wxEntry only when a
 * window is to be built.
 */
#include "app/QUELMARApp.h"
#include "app/start_without_window.h"

#include <wx/init.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const StartChoice start = StartWithoutWindow(std::vector<std::string>(argv + 1, argv + argc));
    if (start.exitStatus)
        return *start.exitStatus;
    CreateApplication(start.silent);
    return wxEntry(argc, argv);
}
