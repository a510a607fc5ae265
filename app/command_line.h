#pragma once

#include "platform/window_command_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a start of the program is asked to do by its arguments.
enum class StartRequest
{
    // Build the window, or hand a command to the running copy's window.
    Window,
    Help,
    Version,
    // An argument the program does not understand.
    Mistake
};

struct CommandLine
{
    StartRequest request = StartRequest::Window;
    // Keep the window hidden at start ("-s", "--silent").
    bool silent = false;
    // "--toggle", "--show" or "--hide"; when several are given the first of them in that order counts.
    std::optional<WindowCommand> command;
    // With StartRequest::Mistake: the first argument not understood, and whether it looks like an option.
    std::string mistake;
    bool mistakeIsOption = false;
};

// Set by the launcher for the calculator it starts in its place when the running copy did not take the
// command: the calculator then says so without asking the copy a second time.
extern const char kCommandUnansweredVariable[];

// Reads the arguments that follow the program name. An unknown option or any other argument is a
// mistake; otherwise "-h"/"--help" goes before "--version", which goes before a window.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What a start that gave the running copy a command does once it knows how the command fared.
enum class CommandFollowUp
{
    // Nothing is left: the copy took the command, or with no copy running there was no window to hide.
    Done,
    // No copy runs: this start builds its window, shown whatever "-s" says.
    StartShown,
    // A copy runs but did not take the command: the user is told.
    Unanswered
};

CommandFollowUp FollowUpOfDelivery(WindowCommand command, CommandDelivery delivery);

// Gives the user's language for an English text (UTF-8 both).
using Translate = std::function<std::string(const char* english)>;

// The usage: the synopsis and every switch with what it does, ending with a newline.
std::string UsageText(const Translate& translate);

// The complaint about the argument that was not understood, one line without the newline.
std::string MistakeText(const CommandLine& commandLine, const Translate& translate);

// The line that "--version" prints, with its newline, for the revision number.
std::string VersionText(const std::string& revisionNumber);
