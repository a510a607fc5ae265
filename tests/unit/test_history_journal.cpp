/*
 * Checks that history changes written as journal records survive the way to text and back, and
 * that they fold rightly into a stored history. Small helpers build records, put a first line with
 * a base before their text, parse that text and flatten the records into plain entries for
 * comparison. The other tests cover when a journal is worth folding and what is kept of damaged
 * text. The tests pass only strings and byte counts and open no file themselves.
 */
#include "calc/history_journal.h"
#include "platform/journaled_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
JournalRecord Add(const char* result, const char* expression)
{
    return JournalRecord{JournalRecord::Kind::Add, HistoryEntry(result, expression)};
}

// The entry is only a filler here: Entries does not look at it when the kind is Clear.
JournalRecord Clear()
{
    return JournalRecord{JournalRecord::Kind::Clear, HistoryEntry()};
}

// A clear becomes an entry with the result "<clear>" and no expression, so a clear that is lost or
// moved shows up in the comparison.
std::vector<HistoryEntry> Entries(const std::vector<JournalRecord>& records)
{
    std::vector<HistoryEntry> entries;
    for (const JournalRecord& record : records)
        entries.push_back(record.kind == JournalRecord::Kind::Add ? record.entry : HistoryEntry("<clear>", ""));
    return entries;
}

// A journal as the history file keeps it: its first line, then the records' lines.
struct Journal
{
    std::string base;
    std::vector<JournalRecord> records;
};

std::string JournalHeader(const std::string& base)
{
    return JournalFirstLine(kHistoryJournalTitle, base);
}

Journal ParseJournal(const std::string& text)
{
    const JournalLines journal = ParseJournalLines(text, kHistoryJournalTitle);
    return Journal{journal.base, ParseJournalRecords(journal.lines)};
}

std::string JournalText(const std::vector<JournalRecord>& records)
{
    return JournalHeader("7:42:10") + JournalRecordsText(records);
}

TEST(HistoryJournal, RecordsReadBackWithTheirFileAndEveryText)
{
    // The fourth record holds a tab, a backslash and both line end characters, which must come
    // back as text and not split the record's line.
    const std::vector<JournalRecord> records = {
        Add("2.00", "1+1"), Clear(), Add("", ""), Add("a\tb\\c", wxString::FromUTF8("x\ny\r\xcf\x80")), Add("7", "")};
    const Journal journal = ParseJournal(JournalText(records));
    EXPECT_EQ(journal.base, "7:42:10");
    EXPECT_EQ(Entries(journal.records), Entries(records));
}

// The two inputs run in opposite directions: stored is newest first, records are oldest first.
// With 1+1 stored, adding 2+2 and then 3+3 folds to 3+3, 2+2, 1+1.
struct FoldCase
{
    const char* name;
    std::vector<HistoryEntry> stored;
    std::vector<JournalRecord> records;
    std::vector<HistoryEntry> folded;
};

class HistoryJournalFold : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P(HistoryJournalFold, GivesTheHistoryNewestFirst)
{
    HistoryEntries history(GetParam().stored);
    FoldJournal(GetParam().records, &history);
    EXPECT_EQ(history.ToVector(), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryJournalFold,
    ::testing::Values(
        FoldCase{"nothing", {{"2", "1+1"}}, {}, {{"2", "1+1"}}},
        FoldCase{"adds on top", {{"2", "1+1"}}, {Add("4", "2+2"), Add("6", "3+3")}, {{"6", "3+3"}, {"4", "2+2"}, {"2", "1+1"}}},
        FoldCase{"clear drops the file", {{"2", "1+1"}}, {Clear()}, {}},
        FoldCase{"clear drops earlier records", {{"2", "1+1"}}, {Add("4", "2+2"), Clear(), Add("6", "3+3")}, {{"6", "3+3"}}},
        FoldCase{"last clear counts", {}, {Add("4", "2+2"), Clear(), Add("6", "3+3"), Clear()}, {}}),
    [](const ::testing::TestParamInfo<FoldCase>& info) {
        // A parameterised test's name may not hold blanks, so "adds on top" becomes "adds_on_top".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// A long history is rewritten only once its journal has grown to a good part of it; a clear, which
// leaves the file short, is written at once.
TEST(HistoryJournal, WorthFoldingOnceBigBesideTheFileOrWhenItClears)
{
    const std::vector<JournalRecord> one = {Add("42", "6*7")};
    const std::vector<JournalRecord> thousand(1000, Add("42", "6*7"));
    // The rows hold the limit from both sides: one record is worth folding beside 40000 bytes but
    // not beside 370000, a thousand are beside 66000 but not beside 3700000. An empty journal is
    // not worth it even with no file.
    const struct
    {
        const char* name;
        std::vector<JournalRecord> records;
        size_t fileBytes;
        bool worth;
    } cases[] = {
        {"nothing", {}, 0, false},
        {"no file yet", one, 0, true},
        {"short file", one, 40, true},
        {"a thousand entries", one, 40000, true},
        {"ten thousand entries", one, 370000, false},
        {"long file", one, 3700000, false},
        {"many beside two thousand entries", thousand, 66000, true},
        {"many beside a long file", thousand, 3700000, false},
        {"clear beside a long file", {Add("42", "6*7"), Clear()}, 3700000, true},
    };
    for (const auto& c : cases)
    {
        JournalGrowth growth;
        growth.Add(c.records);
        EXPECT_EQ(growth.WorthFolding(c.fileBytes), c.worth) << c.name;
    }
}

// A record cut short by a crash, or damaged on disk, is skipped; the records before and after it count.
TEST(HistoryJournal, SkipsDamagedAndCutRecords)
{
    const std::string first = JournalRecordsText({Add("2", "1+1")});
    const std::string second = JournalRecordsText({Add("4", "2+2")});
    const std::string third = JournalRecordsText({Add("6", "3+3")});
    std::string damaged = second;
    // The length stays the same, so only the content can tell that this record is damaged.
    damaged[damaged.size() - 3] = '5';
    // Even a record that lacks just its last byte counts as cut. Where a line end follows the cut,
    // the next record is read again.
    const struct
    {
        std::string text;
        std::vector<HistoryEntry> entries;
    } cases[] = {
        {JournalHeader("b") + first + second.substr(0, 5), {{"2", "1+1"}}},
        {JournalHeader("b") + first + second.substr(0, second.size() - 1), {{"2", "1+1"}}},
        {JournalHeader("b") + first + second.substr(0, 7) + "\n" + third, {{"2", "1+1"}, {"6", "3+3"}}},
        {JournalHeader("b") + first + damaged + third, {{"2", "1+1"}, {"6", "3+3"}}},
        {JournalHeader("b") + first + std::string(40, '\0') , {{"2", "1+1"}}},
        {JournalHeader("b") + "xxxxxxxx ?what\n" + first, {{"2", "1+1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entries(ParseJournal(c.text).records), c.entries) << c.text;
}

TEST(HistoryJournal, TextWithoutItsFirstLineIsNoJournal)
{
    // The fourth text has a first line with no base after the blank, so the whole record below it
    // must not count either.
    for (const std::string text :
         {std::string(), std::string("quelmar history journal 1 "), JournalHeader("b").substr(0, 20),
          std::string("quelmar history journal 1 \n") + JournalRecordsText({Add("2", "1+1")}),
          JournalRecordsText({Add("2", "1+1")})})
    {
        const Journal journal = ParseJournal(text);
        EXPECT_EQ(journal.base, "") << text;
        EXPECT_TRUE(journal.records.empty()) << text;
    }
}
}
