/*
 * Turns the arguments of a start into a CommandLine and holds the decisions and texts that follow
 * from it. ParseCommandLine settles the request and the window command; the caller delivers the
 * command itself and hands the outcome to FollowUpOfDelivery to learn how to go on. The text
 * functions only build strings: the caller supplies the translation and does the printing. No
 * toolkit call is made here, so the launcher, which links GLib alone, can share this code with the
 * calculator.
 */
#include "app/command_line.h"

#include <algorithm>

// Marks a text as a key of the catalogue, looked up later.
#define N_(text) text

const char kCommandUnansweredVariable[] = "QUELMAR_COMMAND_UNANSWERED";

namespace
{

struct Switch
{
    const char* names;
    const char* description;
};

// The descriptions are the catalogue's keys.
const Switch kSwitches[] = {
    {"-s, --silent", N_("does not show window")},
    {"--toggle", N_("shows or hides the window of the running copy; with no copy running, starts one shown")},
    {"--show", N_("shows the window of the running copy in front; with no copy running, starts one")},
    {"--hide", N_("hides the window of the running copy")},
    {"-h, --help", N_("prints this help and ends")},
    {"--version", N_("prints the version and ends")},
};

// Characters, not bytes, so that a translated word lines up the text below it.
std::string::size_type Width(const std::string& text)
{
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, which the mask turns
    // into 0x80; skipping those counts a two-byte letter once.
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string Replace(std::string text, const std::string& argument)
{
    // Only the first "%s" is filled, and a translation without one comes back unchanged.
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    bool toggle = false;
    bool show = false;
    bool hide = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments)
    {
        // An empty text and a lone "-" are no options, nor is anything after "--": "-- --help"
        // ends as the unexpected argument '--help'.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--")
            optionsEnded = true;
        else if (isOption && (argument == "-s" || argument == "--silent"))
            line.silent = true;
        else if (isOption && (argument == "-h" || argument == "--help"))
            help = true;
        else if (isOption && argument == "--version")
            version = true;
        else if (isOption && argument == "--toggle")
            toggle = true;
        else if (isOption && argument == "--show")
            show = true;
        else if (isOption && argument == "--hide")
            hide = true;
        else
        {
            // Returning at once lets a mistake win even over a "--help" read earlier, and leaves
            // the command unset.
            line.request = StartRequest::Mistake;
            line.mistake = argument;
            line.mistakeIsOption = isOption;
            return line;
        }
    }
    if (help)
        line.request = StartRequest::Help;
    else if (version)
        line.request = StartRequest::Version;
    // The command is filled in beside a help or version request too, so callers must look at the
    // request first.
    if (toggle)
        line.command = WindowCommand::Toggle;
    else if (show)
        line.command = WindowCommand::Show;
    else if (hide)
        line.command = WindowCommand::Hide;
    return line;
}

CommandFollowUp FollowUpOfDelivery(WindowCommand command, CommandDelivery delivery)
{
    switch (delivery)
    {
    case CommandDelivery::Delivered:
        return CommandFollowUp::Done;
    case CommandDelivery::NoRunningCopy:
        return command == WindowCommand::Hide ? CommandFollowUp::Done : CommandFollowUp::StartShown;
    case CommandDelivery::Failed:
        return CommandFollowUp::Unanswered;
    }
    // Reached only by a value outside the enumerators; it counts as a failed delivery.
    return CommandFollowUp::Unanswered;
}

std::string UsageText(const Translate& translate)
{
    std::string text = translate(N_("Usage:"));
    text += " quelmar [-s] [--toggle | --show | --hide]\n";
    // Blanks as wide as the translated "Usage:" put this line's "quelmar" under the one above.
    text += std::string(Width(translate(N_("Usage:"))), ' ') + " quelmar -h | --help | --version\n\n";
    text += translate(N_("Options:")) + "\n";
    std::string::size_type width = 0;
    for (const Switch& s : kSwitches)
        width = std::max(width, std::string(s.names).size());
    for (const Switch& s : kSwitches)
    {
        // The width is the longest names text, so the subtraction cannot wrap: with 12 for "-s,
        // --silent", "--hide" gets 12 - 6 + 2 = 8 blanks.
        const std::string names = s.names;
        text += "  " + names + std::string(width - names.size() + 2, ' ') + translate(s.description) + "\n";
    }
    return text;
}

std::string MistakeText(const CommandLine& commandLine, const Translate& translate)
{
    return Replace(translate(commandLine.mistakeIsOption ? N_("unknown option '%s'") : N_("unexpected argument '%s'")),
                   commandLine.mistake);
}

std::string VersionText(const std::string& revisionNumber)
{
    return "quelmar (Korbeq Simple Calculator) " + revisionNumber + "\n";
}
