/*
 * Checks how the program's arguments are read, the texts it prints about them, and what happens
 * after a command is sent to a running copy. ParseCommandLine turns the arguments into one request
 * with an optional window command, or into the first mistake, which MistakeText puts into words.
 * UsageText takes its translator as a function, so the tests can supply their own words.
 * FollowUpOfDelivery maps a command and the outcome of its delivery to the next step.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Case
{
    std::vector<std::string> arguments;
    StartRequest request;
    bool silent;
    std::optional<WindowCommand> command;
    // The first argument that was refused, exactly as typed, or empty without a mistake. An empty
    // argument is itself a mistake, so the request tells the two apart.
    std::string mistake;
    // True for a refused argument that reads as an option, which decides the wording of the
    // mistake; a lone "-" and anything after "--" do not.
    bool mistakeIsOption;
};

TEST(CommandLine, EachArgumentReadsAsAUnixProgramReadsIt)
{
    // Order does not settle conflicts: --toggle wins over a later --show, --help wins over
    // --version, and a mistake wins over --help on either side of it. "-sh" is not split into -s
    // and -h. With "-s file.txt --bogus" the first mistake is reported, and the silent switch read
    // before it stays set.
    const Case cases[] = {
        {{}, StartRequest::Window, false, std::nullopt, "", false},
        {{"-s"}, StartRequest::Window, true, std::nullopt, "", false},
        {{"--silent", "-s"}, StartRequest::Window, true, std::nullopt, "", false},
        {{"--toggle"}, StartRequest::Window, false, WindowCommand::Toggle, "", false},
        {{"--hide", "--show"}, StartRequest::Window, false, WindowCommand::Show, "", false},
        {{"--hide", "--toggle", "--show"}, StartRequest::Window, false, WindowCommand::Toggle, "", false},
        {{"-s", "--hide"}, StartRequest::Window, true, WindowCommand::Hide, "", false},
        {{"-h"}, StartRequest::Help, false, std::nullopt, "", false},
        {{"--version", "--help"}, StartRequest::Help, false, std::nullopt, "", false},
        {{"--version"}, StartRequest::Version, false, std::nullopt, "", false},
        {{"--toggle", "--version"}, StartRequest::Version, false, WindowCommand::Toggle, "", false},
        {{"--", "-s"}, StartRequest::Mistake, false, std::nullopt, "-s", false},
        {{"-s", "--"}, StartRequest::Window, true, std::nullopt, "", false},
        {{"--bogus"}, StartRequest::Mistake, false, std::nullopt, "--bogus", true},
        {{"-x", "--help"}, StartRequest::Mistake, false, std::nullopt, "-x", true},
        {{"--help", "-sh"}, StartRequest::Mistake, false, std::nullopt, "-sh", true},
        {{"--toggle=yes"}, StartRequest::Mistake, false, std::nullopt, "--toggle=yes", true},
        {{"/s"}, StartRequest::Mistake, false, std::nullopt, "/s", false},
        {{"-"}, StartRequest::Mistake, false, std::nullopt, "-", false},
        {{""}, StartRequest::Mistake, false, std::nullopt, "", false},
        {{"-s", "file.txt", "--bogus"}, StartRequest::Mistake, true, std::nullopt, "file.txt", false},
    };
    for (const Case& c : cases)
    {
        std::string label;
        // The brackets make an empty argument visible and show where each one ends.
        for (const std::string& argument : c.arguments)
            label += "[" + argument + "]";
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.request, c.request) << label;
        EXPECT_EQ(line.silent, c.silent) << label;
        // After a mistake the command is not compared, so the table leaves its value open.
        if (c.request != StartRequest::Mistake)
            EXPECT_EQ(line.command, c.command) << label;
        EXPECT_EQ(line.mistake, c.mistake) << label;
        EXPECT_EQ(line.mistakeIsOption, c.mistakeIsOption) << label;
    }
}

std::string Untranslated(const char* english)
{
    // Hands the English text back, so the expected texts can be written out in full.
    return english;
}

TEST(CommandLine, UsageNamesEverySwitchOnItsOwnLine)
{
    const std::string usage = UsageText(Untranslated);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text.
    EXPECT_EQ(usage.rfind("Usage: quelmar [-s] [--toggle | --show | --hide]\n", 0), 0u) << usage;
    // Seven spaces, the width of "Usage: ", put the second form under the first.
    EXPECT_NE(usage.find("\n       quelmar -h | --help | --version\n"), std::string::npos) << usage;
    // Entries that end in a line break must match to the end of their line; for --toggle and
    // --show only the beginning is fixed and more may follow.
    for (const char* line : {"\n  -s, --silent  does not show window\n",
                             "\n  --toggle      shows or hides the window of the running copy",
                             "\n  --show        shows the window of the running copy in front",
                             "\n  --hide        hides the window of the running copy\n",
                             "\n  -h, --help    prints this help and ends\n",
                             "\n  --version     prints the version and ends\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\nin\n" << usage;
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, TranslatedUsageLinesUpByCharacters)
{
    const auto russian = [](const char* english) {
        // Only the heading is translated, so a changed indent can come from nothing else.
        return std::string(english) == "Usage:" ? std::string("\xd0\x98\xd1\x81\xd0\xbf.:") : std::string(english);
    };
    // Six spaces are expected, five for the heading and one after it; counting bytes would give
    // nine.
    const std::string usage = UsageText(russian);
    // Three Cyrillic letters, a point and a colon: five characters in eight bytes.
    EXPECT_NE(usage.find("\n      quelmar -h"), std::string::npos) << usage;
}

TEST(CommandLine, MistakeTextQuotesTheArgument)
{
    EXPECT_EQ(MistakeText(ParseCommandLine({"--bogus"}), Untranslated), "unknown option '--bogus'");
    EXPECT_EQ(MistakeText(ParseCommandLine({"/s"}), Untranslated), "unexpected argument '/s'");
}

TEST(CommandLine, EachDeliveryOfEachCommandHasItsFollowUp)
{
    struct Delivery
    {
        WindowCommand command;
        CommandDelivery delivery;
        CommandFollowUp followUp;
    };
    // With no running copy, --toggle and --show start one with its window shown, while --hide is
    // already fulfilled. A failed delivery is unanswered for all three commands, so it never
    // starts a second copy.
    const Delivery cases[] = {
        {WindowCommand::Toggle, CommandDelivery::Delivered, CommandFollowUp::Done},
        {WindowCommand::Show, CommandDelivery::Delivered, CommandFollowUp::Done},
        {WindowCommand::Hide, CommandDelivery::Delivered, CommandFollowUp::Done},
        {WindowCommand::Toggle, CommandDelivery::NoRunningCopy, CommandFollowUp::StartShown},
        {WindowCommand::Show, CommandDelivery::NoRunningCopy, CommandFollowUp::StartShown},
        {WindowCommand::Hide, CommandDelivery::NoRunningCopy, CommandFollowUp::Done},
        {WindowCommand::Toggle, CommandDelivery::Failed, CommandFollowUp::Unanswered},
        {WindowCommand::Show, CommandDelivery::Failed, CommandFollowUp::Unanswered},
        {WindowCommand::Hide, CommandDelivery::Failed, CommandFollowUp::Unanswered},
    };
    for (const Delivery& c : cases)
        EXPECT_EQ(FollowUpOfDelivery(c.command, c.delivery), c.followUp)
            << "command " << static_cast<int>(c.command) << ", delivery " << static_cast<int>(c.delivery);
}

TEST(CommandLine, VersionIsTheRevisionNumber)
{
    EXPECT_EQ(VersionText("1906"), "quelmar (Korbeq Simple Calculator) 1906\n");
}

} // namespace
