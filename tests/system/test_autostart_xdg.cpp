/*
 * Switches starting at login on and off through SetRunEntry, RetargetRunEntry and StartupProgram,
 * and checks the results on disk. The fixture gives each test a fresh temporary folder and points
 * XDG_CONFIG_HOME at a subfolder that does not exist yet, so the user's own settings stay
 * untouched. Tests then read the desktop entry back, either as raw text or through the program's
 * own Exec parser. Failures are provoked with files and folders in each other's place.
 */
#include "platform/autostart.h"
#include "platform/desktop_entry.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

void WriteFile(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next step. It replaces existing content but creates no parent folder.
    std::ofstream(path, std::ios::binary) << text;
}

// The Exec value of an entry as it stands in the file.
wxString ExecValue(const std::string& entry)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Exec=", 0) == 0)
            return wxString::FromUTF8(line.substr(5));
    return wxString();
}

// Blank, quotes, dollar sign, percent sign and non-ASCII letters in one path, since an Exec line
// has to quote or escape such characters to give the same path back.
const wxString Program = wxString::FromUTF8("/opt/My \"Tools\"/$x/\xd0\xba\xd0\xb0\xd0\xbb\xd1\x8c\xd0\xba/100%/quelmar");

class AutostartXdg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/quelmar-autostart-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        root = folder;
        configHome = root / "config";
        xdg.emplace("XDG_CONFIG_HOME", configHome.string());
    }
    void TearDown() override
    {
        // The variable is restored before the folder it points into is removed. The error_code
        // overload keeps a failed removal from throwing out of the teardown.
        xdg.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The file name is in lower case although the tests pass the name as QUELMAR.
    fs::path Entry() const { return configHome / "autostart" / "quelmar.desktop"; }

    fs::path root;
    fs::path configHome;
    std::optional<ScopedEnv> xdg;
};

TEST_F(AutostartXdg, EnablingCreatesTheFolderAndAnEntryThatStartsTheProgramSilently)
{
    // Confirms the starting point: one call has to create both the configuration folder and
    // autostart inside it.
    ASSERT_FALSE(fs::exists(configHome));
    ASSERT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true));
    ASSERT_TRUE(fs::is_regular_file(Entry()));
    const std::string entry = ReadFile(Entry());
    EXPECT_EQ(wxString::FromUTF8(entry), DesktopEntryText(DesktopExecLine(Program, "-s")));
    const std::vector<wxString> expected{Program, "-s"};
    // Parsing the written line must give back the exact path and the switch as two arguments,
    // which proves the quoting in both directions.
    EXPECT_EQ(ParseDesktopExecLine(ExecValue(entry)), expected);
    // Nothing but the entry is left behind in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(configHome / "autostart"), fs::directory_iterator()), 1);
}

TEST_F(AutostartXdg, EnablingAgainRewritesTheEntry)
{
    ASSERT_TRUE(SetRunEntry("QUELMAR", "/old/place/quelmar", "-s", true));
    ASSERT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true));
    const std::string once = ReadFile(Entry());
    // The same call repeated must leave identical bytes, so nothing is appended or duplicated.
    ASSERT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true));
    EXPECT_EQ(ReadFile(Entry()), once);
    EXPECT_EQ(ExecValue(once), DesktopExecLine(Program, "-s"));
}

TEST_F(AutostartXdg, DisablingRemovesTheEntry)
{
    ASSERT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true));
    EXPECT_TRUE(SetRunEntry("QUELMAR", Program, "-s", false));
    EXPECT_FALSE(fs::exists(Entry()));
    // The folder stays because other programs keep their entries there too.
    EXPECT_TRUE(fs::is_directory(configHome / "autostart"));
}

TEST_F(AutostartXdg, DisablingWithoutAnEntrySucceeds)
{
    // First with no configuration folder at all, then with an empty autostart folder; both already
    // are the wanted state.
    EXPECT_TRUE(SetRunEntry("QUELMAR", Program, "-s", false));
    fs::create_directories(configHome / "autostart");
    EXPECT_TRUE(SetRunEntry("QUELMAR", Program, "-s", false));
}

TEST_F(AutostartXdg, UnsetEmptyOrRelativeConfigHomeMeansDotConfigInHome)
{
    // Sends the fallback into the temporary folder instead of the real home.
    ScopedEnv home("HOME", root.string());
    for (const char* value : {"", "relative/config"})
    {
        ScopedEnv config("XDG_CONFIG_HOME", value);
        ASSERT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true)) << value;
        EXPECT_TRUE(fs::is_regular_file(root / ".config" / "autostart" / "quelmar.desktop")) << value;
        // Removed in each round, so the next value cannot pass on the entry of the one before.
        EXPECT_TRUE(SetRunEntry("QUELMAR", Program, "-s", false)) << value;
        EXPECT_FALSE(fs::exists(root / ".config" / "autostart" / "quelmar.desktop")) << value;
    }
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(SetRunEntry("QUELMAR", Program, "-s", true));
    EXPECT_TRUE(fs::is_regular_file(root / ".config" / "autostart" / "quelmar.desktop"));
    // A relative value must be ignored, not resolved against the home folder.
    EXPECT_FALSE(fs::exists(root / "relative"));
}

// Running as root, permissions stop nothing; files where folders belong do.
TEST_F(AutostartXdg, AFolderThatCannotBeWrittenGivesFalse)
{
    fs::create_directories(configHome);
    // A plain file takes the name of the folder that is needed; it must survive the failed attempt
    // unchanged.
    WriteFile(configHome / "autostart", "not a folder");
    EXPECT_FALSE(SetRunEntry("QUELMAR", Program, "-s", true));
    EXPECT_EQ(ReadFile(configHome / "autostart"), "not a folder");

    WriteFile(root / "plain-file", "x");
    // Here the obstacle lies one level higher: the configuration folder would have to be created
    // below a plain file.
    ScopedEnv below("XDG_CONFIG_HOME", (root / "plain-file" / "config").string());
    EXPECT_FALSE(SetRunEntry("QUELMAR", Program, "-s", true));
}

TEST_F(AutostartXdg, AnEntryThatIsAFolderCannotBeReplacedOrRemoved)
{
    // A folder that is not empty can neither be overwritten by a file nor removed like one, so
    // both calls must fail.
    fs::create_directories(Entry() / "inside");
    EXPECT_FALSE(SetRunEntry("QUELMAR", Program, "-s", true));
    EXPECT_FALSE(SetRunEntry("QUELMAR", Program, "-s", false));
    EXPECT_TRUE(fs::is_directory(Entry() / "inside"));
    // Counting one item shows that the failed write left no temporary file beside the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(configHome / "autostart"), fs::directory_iterator()), 1);
}

TEST_F(AutostartXdg, ANameOrProgramThatCannotMakeAnEntryGivesFalse)
{
    EXPECT_FALSE(SetRunEntry("", Program, "-s", true));
    // Used as a file name, this would lead out of the autostart folder.
    EXPECT_FALSE(SetRunEntry("../QUELMAR", Program, "-s", true));
    EXPECT_FALSE(SetRunEntry("QUELMAR", "", "-s", true));
    EXPECT_FALSE(fs::exists(configHome / "autostart" / "quelmar.desktop"));
}

// The installed layout: the launcher in bin, the calculator behind it under libexec.
TEST_F(AutostartXdg, TheEntryNamesTheLauncherBesideTheCalculator)
{
    const fs::path calculator = root / "prefix" / "libexec" / "quelmar" / "quelmar";
    const fs::path launcher = root / "prefix" / "bin" / "quelmar";
    fs::create_directories(calculator.parent_path());
    WriteFile(calculator, "");
    fs::permissions(calculator, fs::perms::owner_all);
    EXPECT_EQ(StartupProgram(calculator.string()), calculator.string()) << "no launcher: the calculator itself";

    fs::create_directories(launcher.parent_path());
    // WriteFile sets no execute permission, so the launcher exists but cannot be run until the
    // permissions change below.
    WriteFile(launcher, "");
    EXPECT_EQ(StartupProgram(calculator.string()), calculator.string()) << "a launcher that cannot run";
    fs::permissions(launcher, fs::perms::owner_all);
    EXPECT_EQ(StartupProgram(calculator.string()), launcher.string());
}

TEST_F(AutostartXdg, AnExistingEntryOfAnotherFileIsRetargetedAndNoneIsMade)
{
    RetargetRunEntry("QUELMAR", Program, "-s");
    EXPECT_FALSE(fs::exists(Entry())) << "an entry removed by hand stays removed";

    ASSERT_TRUE(SetRunEntry("QUELMAR", "/usr/libexec/quelmar/quelmar", "-s", true));
    RetargetRunEntry("QUELMAR", Program, "-s");
    const std::string entry = ReadFile(Entry());
    EXPECT_EQ(wxString::FromUTF8(entry), DesktopEntryText(DesktopExecLine(Program, "-s")));

    const auto written = fs::last_write_time(Entry());
    // Set back an hour so that a rewrite would show in the time stamp even on a coarse clock;
    // comparing the text could not reveal it, as the content would be the same.
    fs::last_write_time(Entry(), written - std::chrono::hours(1));
    RetargetRunEntry("QUELMAR", Program, "-s");
    EXPECT_EQ(fs::last_write_time(Entry()), written - std::chrono::hours(1)) << "an entry of this program is kept";
}

} // namespace
