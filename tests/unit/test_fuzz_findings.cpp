// Faults that the fuzz targets and the fault tests found, each kept as a test.
#include "datetime/date_arith.h"
#include "platform/settings_store.h"
#include "tests/unit/unit_support.h"

#include <wx/confbase.h>
#include <wx/datetime.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Counts the toolkit's assertions while it lives, instead of showing them.
class AssertionCounter
{
public:
    AssertionCounter() : m_previous(wxSetAssertHandler(&AssertionCounter::OnAssertion)) { s_count = 0; }
    ~AssertionCounter() { wxSetAssertHandler(m_previous); }
    AssertionCounter(const AssertionCounter&) = delete;
    AssertionCounter& operator=(const AssertionCounter&) = delete;

    int Count() const { return s_count; }

private:
    static void OnAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_count; }

    static int s_count;
    wxAssertHandler_t m_previous;
};

int AssertionCounter::s_count = 0;

// Counts what reaches the toolkit's log while it lives; in the program each such
// message is a box that keeps an ending program from ending.
class LogCounter : public wxLog
{
public:
    LogCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCounter() override { wxLog::SetActiveTarget(m_previous); }

    int Count() const { return m_count; }

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++m_count; }

private:
    wxLog* m_previous;
    int m_count = 0;
};

// fuzz_datetime: "%e" in the date format asserted in wxDateTime::Format for a date
// outside 1970-2038, which the toolkit formats itself; "%-" at the end of the format
// even made it read past the format's end.
TEST(FuzzFindings, DateFormatsThatTheToolkitCannotWriteForEveryYearAreRefused)
{
    for (const char* format : {"%Y-%e-%dT%H:%M:%S%z", "%e", "%F", "%T", "%D", "%R", "%n", "%t", "%-d", "% d", "%+Y",
                               "%_H", "%Ey", "%Od", "%#Y", "%^a", "%q", "%d.%m.%Y %-", "%3-d"})
        EXPECT_FALSE(IsUsableDateFormat(format)) << '"' << format << '"';
}

TEST(FuzzFindings, UsableDateFormatsWriteEveryYearWithoutAssertion)
{
    const wxString conversions = "%ABGHIMSUVWXYZabcdgjlmpwxyz";
    std::vector<wxString> formats = {"%d.%m.%Y %H:%M:%S", "%d.%m.%Y %H:%M:%S.%l", "%5%", "%999Y"};
    for (wxUniChar conversion : conversions)
    {
        formats.push_back(wxString("%") + conversion);
        formats.push_back(wxString("[%3") + conversion + "]");
    }
    const wxDateTime dates[] = {wxDateTime(1, wxDateTime::Jan, 1, 0, 0, 0), wxDateTime(15, wxDateTime::Jun, 1900, 12),
                                wxDateTime(29, wxDateTime::Feb, 2020, 23, 59, 59),
                                wxDateTime(1, wxDateTime::Mar, 2100, 1, 2, 3),
                                wxDateTime(31, wxDateTime::Dec, 9999, 23, 59, 59)};
    for (const wxString& format : formats)
    {
        ASSERT_TRUE(IsUsableDateFormat(format)) << '"' << format << '"';
        for (const wxDateTime& date : dates)
        {
            AssertionCounter assertions;
            const wxString text = date.Format(format, wxDateTime::Local);
            EXPECT_EQ(assertions.Count(), 0) << '"' << format << "\" for the year " << date.GetYear();
        }
    }
}

// fuzz_datetime: "%10l" read ten digits as the milliseconds, which the toolkit stores
// without a range check and then asserts on; a usable format reads any text without one.
TEST(FuzzFindings, UsableDateFormatsReadLongNumbersWithoutAssertion)
{
    const wxString conversions = "%ABGHIMSUVWXYZabcdgjlmpwxyz";
    for (wxUniChar conversion : conversions)
        for (const char* width : {"", "3", "4", "10", "999"})
        {
            const wxString format = wxString("%") + width + conversion;
            if (!IsUsableDateFormat(format))
                continue;
            for (const char* text : {"111019", "99999999999999999999", "65536000", "0000000000001"})
            {
                AssertionCounter assertions;
                wxDateTime date;
                date.ParseFormat(text, format, wxDateTime(1, wxDateTime::Jan, 2000));
                EXPECT_EQ(assertions.Count(), 0) << '"' << format << "\" reading \"" << text << '"';
            }
        }
    EXPECT_FALSE(IsUsableDateFormat("%10l"));
    EXPECT_TRUE(IsUsableDateFormat("%3l"));
}

// Fault test, read-only settings folder: the store's own Flush failed quietly, then
// the toolkit's destructor tried again and logged an error, whose box kept the
// program from ending.
TEST(FuzzFindings, SettingsThatCannotBeWrittenAtTheEndLogNothing)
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
TEST(FuzzFindings, UnchangeableKeyCostsOnlyItsOwnWrite)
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
TEST(FuzzFindings, SettingsInAnotherEncodingAreWrittenBackAsUtf8)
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
TEST(FuzzFindings, NulInTheSettingsFileCostsNoOtherLine)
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
TEST(FuzzFindings, CharactersThatUtf8CannotHoldAreWrittenAsReplacements)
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
TEST(FuzzFindings, EncodedSurrogateInTheHistoryReadsAsItIsWrittenBack)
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

} // namespace
