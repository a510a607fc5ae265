/*
 * Starts the toolkit only when StartWithoutWindow returns no exit status for the arguments.
 */
#include "app/QUELMARApp.h"

#include <wx/init.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (const std::optional<int> status = StartWithoutWindow(std::vector<std::string>(argv + 1, argv + argc)))
        return *status;
    return wxEntry(argc, argv);
}
