/*
 * Checks the text of an autostart desktop entry. A program path passes through two layers: quoting
 * for the argument and then the string escapes of the file; ParseDesktopExecLine undoes both.
 * DesktopEntryText builds the whole entry from a finished Exec value, and RetargetedDesktopEntry
 * points an existing entry at another program file. The same list of awkward paths runs through
 * the Exec and the TryExec tests, because the two keys escape differently.
 */
#include "platform/desktop_entry.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <vector>

namespace
{

struct PathCase
{
    // Names the row in a failure, since some of the paths hold line breaks.
    const char* label;
    wxString path;
};

std::vector<PathCase> PathCases()
{
    return {
        {"ordinary", "/usr/bin/quelmar"},
        {"blanks", "/home/ann/My Programs/quelmar"},
        {"double quote", "/opt/say \"hi\"/quelmar"},
        {"dollar", "/opt/$HOME/quelmar"},
        {"backtick", "/opt/`id`/quelmar"},
        {"backslash", "/opt/back\\slash\\\\twice/quelmar"},
        {"backslash before s", "/opt/a\\s\\n\\$/quelmar"},
        {"percent", "/opt/100%/%f %u %%/quelmar"},
        {"single quote", "/opt/it's/quelmar"},
        {"shell characters", "/opt/a;b|c&d>e<f*g?h#i(j)~k/quelmar"},
        {"tab and newline", "/opt/tab\there/new\nline/quelmar"},
        {"non-ASCII", wxString::FromUTF8("/home/\xd0\x9a\xd0\xbe\xd1\x80\xd0\xb1\xd0\xb5\xd0\xba/\xe8\xa8\x88\xe7\xae\x97/quelmar")},
        {"everything at once", "/x y/\"$`\\%'/quelmar\\"},
    };
}

TEST(DesktopEntry, AnyPathComesBackAsOneArgumentBeforeTheSwitch)
{
    for (const PathCase& c : PathCases())
    {
        const wxString line = DesktopExecLine(c.path, "-s");
        // The entry is read line by line, so a line break in the path has to be escaped or it
        // would cut the value short.
        EXPECT_EQ(line.Find('\n'), wxNOT_FOUND) << c.label;
        const std::vector<wxString> arguments = ParseDesktopExecLine(line);
        // Stops here on a wrong count, because the next lines index both arguments.
        ASSERT_EQ(arguments.size(), 2u) << c.label << ": " << line;
        EXPECT_EQ(arguments[0], c.path) << c.label << ": " << line;
        EXPECT_EQ(arguments[1], "-s") << c.label;
    }
}

TEST(DesktopEntry, ExecTextAsWrittenIntoTheFile)
{
    // Shows both layers at work. Quoting turns $ into \$ and the file's escaping doubles that
    // backslash, giving \\$. A backslash in the path is doubled twice and ends up as four. A
    // percent sign is doubled because a single one starts a field code.
    const struct
    {
        wxString path;
        wxString exec;
    } cases[] = {
        {"/usr/bin/quelmar", "\"/usr/bin/quelmar\" -s"},
        {"/opt/my apps/quelmar", "\"/opt/my apps/quelmar\" -s"},
        {"/opt/$x`y\"z/quelmar", "\"/opt/\\\\$x\\\\`y\\\\\"z/quelmar\" -s"},
        {"/opt/a\\b/quelmar", "\"/opt/a\\\\\\\\b/quelmar\" -s"},
        {"/opt/50%/quelmar", "\"/opt/50%%/quelmar\" -s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecLine(c.path, "-s"), c.exec) << c.path;
}

TEST(DesktopEntry, QuotingAloneEscapesOnlyWhatDoubleQuotesNeed)
{
    // The first layer alone: blanks and single quotes stay as they are inside the double quotes.
    EXPECT_EQ(QuoteDesktopExecArgument("a b'c"), "\"a b'c\"");
    EXPECT_EQ(QuoteDesktopExecArgument("\"`$\\%"), "\"\\\"\\`\\$\\\\%%\"");
    // The empty pair of quotes keeps an empty argument from vanishing.
    EXPECT_EQ(QuoteDesktopExecArgument(""), "\"\"");
}

TEST(DesktopEntry, EntryTextHoldsTheKeysOfAnAutostartEntry)
{
    // Only the Exec value is passed in, so the path for TryExec has to be parsed back out of it,
    // without quotes and switch.
    const wxString text = DesktopEntryText("\"/usr/bin/quelmar\" -s");
    EXPECT_TRUE(text.StartsWith("[Desktop Entry]\n"));
    for (const char* line : {"Type=Application\n", "Name=Korbeq Simple Calculator\n",
                             "TryExec=/usr/bin/quelmar\n", "Exec=\"/usr/bin/quelmar\" -s\n", "Terminal=false\n",
                             "X-GNOME-Autostart-enabled=true\n"})
        EXPECT_NE(text.Find(line), wxNOT_FOUND) << line;
}

TEST(DesktopEntry, TryExecNamesTheProgramFileOfAnyPath)
{
    for (const PathCase& c : PathCases())
    {
        const wxString text = DesktopEntryText(DesktopExecLine(c.path, "-s"));
        wxString tryExec;
        // The zero character switches off wxSplit's own escape character, a backslash by default,
        // which would otherwise alter the paths.
        for (const wxString& line : wxSplit(text, '\n', '\0'))
            if (line.StartsWith("TryExec=", &tryExec))
                break;
        ASSERT_FALSE(tryExec.empty()) << c.label << ": " << text;
        // TryExec is a plain string: only the string escapes of the file, no quoting.
        wxString unescaped;
        for (wxString::const_iterator it = tryExec.begin(); it != tryExec.end(); ++it)
        {
            // A backslash at the very end has nothing to escape and is kept, which also avoids
            // reading past the end.
            if (*it == '\\' && it + 1 != tryExec.end())
            {
                ++it;
                // Apart from n, t and r, the character after the backslash stands for itself, so a
                // doubled backslash becomes one.
                unescaped += *it == 'n' ? wxUniChar('\n') : *it == 't' ? wxUniChar('\t') : *it == 'r' ? wxUniChar('\r') : *it;
            }
            else
                unescaped += *it;
        }
        EXPECT_EQ(unescaped, c.path) << c.label << ": " << tryExec;
    }
}

TEST(DesktopEntry, AnEntryOfAnotherProgramFileIsRetargetedKeepingItsOtherLines)
{
    const wxString launcher = DesktopExecLine("/usr/bin/quelmar", "-s");
    const wxString inner = DesktopExecLine("/usr/libexec/quelmar/quelmar", "-s");
    const struct
    {
        const char* label;
        wxString entry;
        // Empty when the entry needs no change or has no Exec key in its main group. The
        // comparison is by program path, so an unquoted Exec naming the launcher counts as up to
        // date. Keys with blanks around the equals sign are found and written back without them. A
        // missing TryExec is not added, other groups stay untouched, and lines that switch the
        // entry off survive.
        wxString expected;
    } cases[] = {
        {"the inner file", DesktopEntryText(inner), DesktopEntryText(launcher)},
        {"switched off on the desktop, keys spaced",
         "[Desktop Entry]\nName=Korbeq Simple Calculator\nExec = " + inner + "\nTryExec =/usr/libexec/quelmar/quelmar\n"
         "X-GNOME-Autostart-enabled=false\nHidden=true",
         "[Desktop Entry]\nName=Korbeq Simple Calculator\nExec=" + launcher + "\nTryExec=/usr/bin/quelmar\n"
         "X-GNOME-Autostart-enabled=false\nHidden=true"},
        {"no TryExec, another group", "[Desktop Entry]\nExec=/old/quelmar -s\n[Desktop Action x]\nExec=/old/other\n",
         "[Desktop Entry]\nExec=" + launcher + "\n[Desktop Action x]\nExec=/old/other\n"},
        {"the launcher already", DesktopEntryText(launcher), ""},
        {"the launcher, unquoted", "[Desktop Entry]\nExec=/usr/bin/quelmar -s\n", ""},
        {"no Exec key", "[Desktop Entry]\nName=x\nTryExec=/old/quelmar\n", ""},
        {"Exec only in another group", "[Desktop Action x]\nExec=/old/quelmar\n", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetargetedDesktopEntry(c.entry, launcher), c.expected) << c.label;
}

TEST(DesktopEntry, ParsingFollowsTheLauncherRules)
{
    // The file's escapes are undone before the arguments are split, so \s acts as a separating
    // blank and "a\sb" gives two arguments. Four backslashes inside quotes shrink to two and then
    // to one. A quote left open gives no arguments at all, the same as an empty text.
    const struct
    {
        wxString exec;
        std::vector<wxString> arguments;
    } cases[] = {
        {"prog  -a\t-b", {"prog", "-a", "-b"}},
        {"\"a b\" \"\"", {"a b", ""}},
        {"\"\\\\\\\\\"", {"\\"}},
        {"\"x\\\\$y\"", {"x$y"}},
        {"a\\sb", {"a", "b"}},
        {"100%%", {"100%"}},
        {"\"unclosed", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDesktopExecLine(c.exec), c.arguments) << c.exec;
}

} // namespace
