// The settings file under damage and faults; each case was found by the fuzz targets or
// the fault tests.
#include "platform/settings_store.h"
#include "tests/unit/toolkit_watch.h"
#include "tests/unit/unit_support.h"

#include <wx/confbase.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Fault test, read-only settings folder: the store's own Flush failed quietly, then
// the toolkit's destructor tried again and logged an error, whose box kept the
// program from ending.
TEST(SettingsStoreXdg, SettingsThatCannotBeWrittenAtTheEndLogNothing)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() / "not-a-folder") << "x";
    ScopedEnv configHome("XDG_CONFIG_HOME", (folder.Path() / "not-a-folder" / "config").string());
    LogCounter log;
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    store->Write("he0", wxString("1+1"));
    store.reset();
    EXPECT_EQ(log.Count(), 0);
}

// fuzz_settings: a key marked unchangeable with '!' in the file refuses its write with
// a logged error, whose box kept the ending program from ending; the other keys must
// still be written.
TEST(SettingsStoreXdg, UnchangeableKeyCostsOnlyItsOwnWrite)
{
    TemporaryFolder folder;
    ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
    fs::create_directories(folder.Path() / "quelmar");
    const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
    std::ofstream(file) << "savehistory=1\n!hr0=fixed\n!resultsel=1\nhe0=3+3\nhe1=\n";
    LogCounter log;
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    store->Write("hr0", wxString("10.00"));
    store->Write("resultsel", 2L);
    store->Write("he0", wxString("5+5"));
    store->Write("closehide", true);
    store.reset();
    EXPECT_EQ(log.Count(), 0);
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("he0=5+5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("closehide=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("!hr0=fixed\n"), std::string::npos) << text;
}

// fuzz_settings: the toolkit wrote a file back in the encoding it had guessed when
// reading it: a UTF-16 file lost its byte order mark, so the next start read nothing of
// it; a file with one Latin-1 byte could not take a history entry outside Latin-1, so
// every later close wrote nothing at all.
TEST(SettingsStoreXdg, SettingsInAnotherEncodingAreWrittenBackAsUtf8)
{
    std::string utf16 = "\xff\xfe";
    for (const char c : std::string("resultfmt=%.3f\n# caf\xe9\n"))
        utf16 += std::string{c, '\0'};
    const std::string latin1 = "resultfmt=%.3f\n# caf\xe9\n";
    for (const std::string& bytes : {utf16, latin1})
    {
        TemporaryFolder folder;
        ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
        fs::create_directories(folder.Path() / "quelmar");
        const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
        std::ofstream(file, std::ios::binary) << bytes;
        const wxString pi = wxString::FromUTF8("\xcf\x80");
        std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
        EXPECT_EQ(store->Read("resultfmt", wxString()), "%.3f");
        store->Write("he0", pi);
        store.reset();

        EXPECT_EQ(ReadFile(file), "resultfmt=%.3f\nhe0=\xcf\x80\n# caf\xc3\xa9\n");
        store.reset(CreateSettingsStore());
        EXPECT_EQ(store->Read("resultfmt", wxString()), "%.3f");
        EXPECT_EQ(store->Read("he0", wxString()), pi);
    }
}

// fuzz_settings: the toolkit reads a line up to its first NUL byte but wrote it back
// whole, ending it at that NUL: a damaged file with a NUL in a line had the next line
// joined to it at the close, and the setting on that line was lost.
TEST(SettingsStoreXdg, NulInTheSettingsFileCostsNoOtherLine)
{
    TemporaryFolder folder;
    ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
    fs::create_directories(folder.Path() / "quelmar");
    const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
    const std::string bytes("# one\0two\nhistoryfmt=%s\0x\nresultfmt=%.3f\ndtfmt=%d\n", 50);
    std::ofstream(file, std::ios::binary) << bytes;
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    EXPECT_EQ(store->Read("historyfmt", wxString()), "%s");
    store->Write("historyfmt", store->Read("historyfmt", wxString()));
    store->Write("he0", wxString("1+1"));
    store.reset();

    EXPECT_EQ(ReadFile(file), "# one\nhistoryfmt=%s\nresultfmt=%.3f\ndtfmt=%d\nhe0=1+1\n");
}

// fuzz_settings: in this damaged file the toolkit reads a number beyond the last
// character, which writing the file back as UTF-8 asserted on.
TEST(SettingsStoreXdg, CharactersThatUtf8CannotHoldAreWrittenAsReplacements)
{
    TemporaryFolder folder;
    ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
    fs::create_directories(folder.Path() / "quelmar");
    const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
    const std::string bytes("savehistoryrse\x0a" "1=ultfmt\x0a%d.%m.%\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\xf4\x9a\x8c\x8al\x5cttsel=0\x0a" "dtV%m.%\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0ahe2=\x0a", 103);
    std::ofstream(file, std::ios::binary) << bytes;
    AssertionCounter assertions;
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    store->Write("he0", wxString("1+1"));
    store.reset();

    EXPECT_EQ(assertions.Count(), 0);
    const std::string text = ReadFile(file);
    EXPECT_FALSE(wxString::FromUTF8(text.data(), text.size()).empty()) << text;
    EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos) << text;
}

// fuzz_settings: the program's own store read a surrogate encoded in a history value
// as that surrogate and wrote it back as the same bytes, which the next start read as
// U+FFFD: the entry changed between two starts. Read as it will be written, the value
// comes back the same, and the file written is valid UTF-8.
TEST(SettingsStoreXdg, EncodedSurrogateInTheHistoryReadsAsItIsWrittenBack)
{
    TemporaryFolder folder;
    ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
    fs::create_directories(folder.Path() / "quelmar");
    const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
    for (const std::string& bytes : {std::string("he0=\xed\xbb\xbf"), std::string("he0=a\xed\xa0\x80z\nhr0=1\n")})
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
        const wxString first = store->Read("he0", wxString());
        EXPECT_NE(first.Find(wxUniChar(0xFFFD)), wxNOT_FOUND) << bytes;
        store->Write("he0", wxString::FromUTF8("\xcf\x80"));
        store->Write("he1", first);
        store.reset();

        const std::string text = ReadFile(file);
        EXPECT_EQ(text.find('\xed'), std::string::npos) << text;
        store.reset(CreateSettingsStore());
        EXPECT_EQ(store->Read("he1", wxString()), first) << text;
    }
}

// Each copy writes only the keys it changed, into the file as the other left it.
TEST(SettingsStoreXdgCopies, EachCopyKeepsTheOthersChanges)
{
    TemporaryFolder folder;
    ScopedEnv configHome("XDG_CONFIG_HOME", folder.Path().string());
    fs::create_directories(folder.Path() / "quelmar");
    const fs::path file = folder.Path() / "quelmar" / "quelmar.conf";
    std::ofstream(file) << "resultsel=0\nclosehide=0\nhe0=1+1\nhr0=2.00\n";
    std::unique_ptr<wxConfigBase> first(CreateSettingsStore());
    std::unique_ptr<wxConfigBase> second(CreateSettingsStore());
    first->Write("resultsel", 1L);
    first->Write("closehide", false);
    ASSERT_TRUE(first->Flush());
    second->Write("resultsel", 0L);
    second->Write("closehide", true);
    second->DeleteEntry("he0", false);
    ASSERT_TRUE(second->Flush());
    first->Write("dtfmt", wxString("%Y"));
    first.reset();
    second.reset();
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("resultsel=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("closehide=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("dtfmt=%Y\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("he0="), std::string::npos) << text;
    EXPECT_NE(text.find("hr0=2.00\n"), std::string::npos) << text;
}
}
