/*
 * Checks that a history written to settings keys reads back in the same order with the same texts.
 * WriteHistory stores the entries newest first and closes them with an empty expression,
 * ReadHistory walks the numbers up to that marker, and DeleteHistoryKeys removes the numbered
 * keys. The configurations live in memory; saving one to text shows the exact keys, and parsing
 * that text again stands for the next start of the program.
 */
#include "calc/history_store.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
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

TEST(HistoryStore, WritesNewestFirstWithEndMarker)
{
    auto config = ConfigFromText("");
    WriteHistory(*config, {{"6.00", "3+3"}, {"4.00", "2+2"}, {"2.00", "1+1"}});
    // Three entries take the numbers 0 to 2, so the marker is he3, and it has no hr3 beside it.
    EXPECT_EQ(ConfigText(*config), "he0=3+3\nhr0=6.00\nhe1=2+2\nhr1=4.00\nhe2=1+1\nhr2=2.00\nhe3=\n");
}

TEST(HistoryStore, KeysCountOnPastOneDigit)
{
    std::vector<HistoryEntry> history;
    for (int i = 0; i < 12; ++i)
        history.emplace_back(wxString::Format("%d.00", i), wxString::Format("%d+0", i));
    auto config = ConfigFromText("");
    WriteHistory(*config, history);
    const wxString text = ConfigText(*config);
    // One search over the joined lines also proves that he10 follows he9 directly in the saved
    // text.
    EXPECT_NE(text.Find("he9=9+0\nhr9=9.00\nhe10=10+0\nhr10=10.00\nhe11=11+0\nhr11=11.00\nhe12=\n"), wxNOT_FOUND)
        << text.utf8_string();
    EXPECT_EQ(ReadHistory(*config), history);
}

TEST(HistoryStore, RoundTripKeepsOrderAndTexts)
{
    const std::vector<HistoryEntry> history = {
        {"0x0000000000000003", "1+2"}, {"7.00", "3.5*2"}, {"nan", " leading blank"}, {"", "result empty"},
        {"1.00", "quote \" and ; = # [x]"}, {"2.00", wxString::FromUTF8("\xd0\xb8 unicode")}};
    auto config = ConfigFromText("");
    WriteHistory(*config, history);
    // A second configuration is parsed from the saved text, so the result cannot come from values
    // still held by the first.
    auto reread = ConfigFromText(ConfigText(*config));
    EXPECT_EQ(ReadHistory(*reread), history);
}

TEST(HistoryStore, EmptyExpressionDoesNotCutOffOlderEntries)
{
    auto config = ConfigFromText("");
    WriteHistory(*config, {{"2.00", "1+1"}, {"nan", ""}, {"4.00", "2+2"}});
    // Written as it is, the empty expression in he1 would be the end marker and hide 2+2. It is
    // stored as one blank instead, so this entry does not come back quite the same.
    const std::vector<HistoryEntry> expected = {{"2.00", "1+1"}, {"nan", " "}, {"4.00", "2+2"}};
    EXPECT_EQ(ReadHistory(*config), expected);
}

TEST(HistoryStore, StopsAtTheFirstEmptyExpressionAndIgnoresStaleKeys)
{
    // Keys beyond the end marker come from a longer history of an earlier run.
    auto config = ConfigFromText("he0=3+3\nhr0=6.00\nhe1=\nhr1=old\nhe2=old\nhr2=old\n");
    const std::vector<HistoryEntry> expected = {{"6.00", "3+3"}};
    EXPECT_EQ(ReadHistory(*config), expected);
}

TEST(HistoryStore, ClearedHistoryWritesOnlyTheEndMarker)
{
    auto config = ConfigFromText("he0=3+3\nhr0=6.00\nhe1=2+2\nhr1=4.00\nhe2=\n");
    // Writing an empty history sets he0 to the end marker and leaves the higher keys in place.
    WriteHistory(*config, {});
    EXPECT_TRUE(ReadHistory(*config).empty());
    wxString stale;
    // Read returns true when the key exists, so this shows that he1 is still there though
    // ReadHistory no longer reaches it.
    EXPECT_TRUE(config->Read("he1", &stale));
}

TEST(HistoryStore, MissingResultGivesAnEmptyResultText)
{
    auto config = ConfigFromText("he0=1+1\n");
    const std::vector<HistoryEntry> expected = {{"", "1+1"}};
    EXPECT_EQ(ReadHistory(*config), expected);
}

TEST(HistoryStore, ExpandsEnvironmentVariablesOnReading)
{
    wxSetEnv("QUELMAR_TEST_VALUE", "42");
    // The braces set the name apart from the text after it; both forms are replaced when the value
    // is read.
    auto config = ConfigFromText("he0=$QUELMAR_TEST_VALUE+1\nhr0=${QUELMAR_TEST_VALUE}.00\nhe1=\n");
    const std::vector<HistoryEntry> expected = {{"42.00", "42+1"}};
    EXPECT_EQ(ReadHistory(*config), expected);
    wxUnsetEnv("QUELMAR_TEST_VALUE");
}

TEST(HistoryStore, DeletingTheKeysLeavesEveryOtherSetting)
{
    auto config = ConfigFromText("savehistory=1\nhe0=1+1\nhr0=2.00\nhe1=\nhr1=old\nhe12=older\nhelp=kept\nhe=kept\n"
                                 "hex1=kept\nresultfmt=%.1f\n[group]\nhe0=kept\n");
    // Unlike writing an empty history, this takes the keys out altogether, stale ones included.
    // The names help, he and hex1 stay because more or less than a number follows the he.
    DeleteHistoryKeys(*config);
    EXPECT_EQ(ConfigText(*config), "savehistory=1\nhelp=kept\nhe=kept\nhex1=kept\nresultfmt=%.1f\n[group]\nhe0=kept\n");
}
}
