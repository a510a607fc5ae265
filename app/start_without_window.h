#pragma once

#include <optional>
#include <string>
#include <vector>

// How a start goes on once its command line is read.
struct StartChoice
{
    // Set when the start ends at once, with this status; otherwise it builds its window.
    std::optional<int> exitStatus;
    // The window it builds stays hidden.
    bool silent = false;
};

// Reads the arguments that follow the program name, before the toolkit starts, and answers what needs no
// window of this start: the help, the version, an argument not understood, a command that the running copy
// takes.
StartChoice StartWithoutWindow(const std::vector<std::string>& arguments);
