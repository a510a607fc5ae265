/*
 * Builds settings in memory from text and checks how ReadHistory collects the calculation history
 * from them and how DeleteHistoryKeys removes it. An entry pairs a result with its expression,
 * kept under hr and he with the entry's number. Reading counts up from 0 and ends at the first
 * expression that is empty or missing.
 */
#include "calc/history_keys.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The text is parsed while the object is built, so the stream may end with this function; no file
// is attached, so nothing reaches the disk.
std::unique_ptr<wxFileConfig> ConfigFromText(const wxString& text)
{
    wxStringInputStream stream(text);
    return std::make_unique<wxFileConfig>(stream);
}

// With Unix line ends, whatever the system writes.
wxString ConfigText(wxFileConfig& config)
{
    wxStringOutputStream stream;
    config.Save(stream);
    wxString text = stream.GetString();
    text.Replace("\r\n", "\n");
    return text;
}

// The keys as an earlier version wrote them, newest first, the end marker last.
void WriteEarlierHistory(wxConfigBase& config, const std::vector<HistoryEntry>& history)
{
    for (size_t index = 0; index < history.size(); ++index)
    {
        config.Write("he" + std::to_string(index), history[index].second);
        config.Write("hr" + std::to_string(index), history[index].first);
    }
    config.Write("he" + std::to_string(history.size()), wxString());
}

// With twelve entries the keys run to he11 and the end marker is he12, so a reader that took only
// one digit would lose entries.
TEST(HistoryKeys, KeysCountOnPastOneDigit)
{
    std::vector<HistoryEntry> history;
    for (int i = 0; i < 12; ++i)
        history.emplace_back(wxString::Format("%d.00", i), wxString::Format("%d+0", i));
    auto config = ConfigFromText("");
    WriteEarlierHistory(*config, history);
    EXPECT_EQ(ReadHistory(*config), history);
}

TEST(HistoryKeys, ReadsTheTextsAsTheSettingsFileKeptThem)
{
    const std::vector<HistoryEntry> history = {
        {"0x0000000000000003", "1+2"}, {"7.00", "3.5*2"}, {"nan", " leading blank"}, {"", "result empty"},
        {"1.00", "quote \" and ; = # [x]"}, {"2.00", wxString::FromUTF8("\xd0\xb8 unicode")}};
    auto config = ConfigFromText("");
    WriteEarlierHistory(*config, history);
    // Saving and parsing again sends each value through the quoting of the file format, on which
    // the leading blank and the quotation marks depend.
    auto reread = ConfigFromText(ConfigText(*config));
    EXPECT_EQ(ReadHistory(*reread), history);
}

TEST(HistoryKeys, StopsAtTheFirstEmptyExpressionAndIgnoresStaleKeys)
{
    // Keys beyond the end marker come from a longer history of an earlier run.
    auto config = ConfigFromText("he0=3+3\nhr0=6.00\nhe1=\nhr1=old\nhe2=old\nhr2=old\n");
    const std::vector<HistoryEntry> expected = {{"6.00", "3+3"}};
    EXPECT_EQ(ReadHistory(*config), expected);
}

TEST(HistoryKeys, MissingResultGivesAnEmptyResultText)
{
    auto config = ConfigFromText("he0=1+1\n");
    const std::vector<HistoryEntry> expected = {{"", "1+1"}};
    EXPECT_EQ(ReadHistory(*config), expected);
}

// The settings object expands variables when a value is read, so an expression holding a dollar
// sign and the name of a set variable comes back changed.
TEST(HistoryKeys, ExpandsEnvironmentVariablesOnReading)
{
    wxSetEnv("QUELMAR_TEST_VALUE", "42");
    auto config = ConfigFromText("he0=$QUELMAR_TEST_VALUE+1\nhr0=${QUELMAR_TEST_VALUE}.00\nhe1=\n");
    const std::vector<HistoryEntry> expected = {{"42.00", "42+1"}};
    EXPECT_EQ(ReadHistory(*config), expected);
    wxUnsetEnv("QUELMAR_TEST_VALUE");
}

// Only he or hr followed by nothing but digits goes, and only at the top level: he12 is deleted
// although he2 to he11 are absent, while hex1 and the he0 inside the group stay.
TEST(HistoryKeys, DeletingTheKeysLeavesEveryOtherSetting)
{
    auto config = ConfigFromText("savehistory=1\nhe0=1+1\nhr0=2.00\nhe1=\nhr1=old\nhe12=older\nhelp=kept\nhe=kept\n"
                                 "hex1=kept\nresultfmt=%.1f\n[group]\nhe0=kept\n");
    DeleteHistoryKeys(*config);
    EXPECT_EQ(ConfigText(*config), "savehistory=1\nhelp=kept\nhe=kept\nhex1=kept\nresultfmt=%.1f\n[group]\nhe0=kept\n");
}
}
