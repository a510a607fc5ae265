// The history file with its journal, shared by two running copies and cut short by crashes, on the real
// file system of each system.
#include "calc/history_file.h"
#include "calc/history_text.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
JournalRecord Add(const char* result, const char* expression)
{
    return JournalRecord{JournalRecord::Kind::Add, HistoryEntry(result, expression)};
}

// Folds like a close: the file's entries, or none, with the journal's records on top.
std::string FoldAll(HistoryFile& file)
{
    std::string folded;
    file.Fold([&](FileReading reading, const std::string& bytes, const std::vector<JournalRecord>& records,
                  std::string* newText) {
        HistoryEntries stored = reading == FileReading::Read ? ParseHistoryEntries(bytes) : HistoryEntries();
        FoldJournal(records, &stored);
        folded = HistoryFileText(stored);
        *newText = folded;
        return true;
    });
    return folded;
}

class HistoryFileTest : public ::testing::Test
{
protected:
    std::unique_ptr<HistoryFile> OpenHistoryFile() { return ::OpenHistoryFile(historyFolder.string()); }

    TemporaryFolder folder;
    fs::path historyFolder = folder.Path() / "quelmar";
    fs::path history = historyFolder / "history";
    fs::path journal = historyFolder / "history.journal";
};

TEST_F(HistoryFileTest, TwoCopiesAppendAndTheFoldKeepsBoth)
{
    fs::create_directories(history.parent_path());
    std::ofstream(history, std::ios::binary) << "0*0\t0.00\n";
    std::unique_ptr<HistoryFile> first = OpenHistoryFile();
    std::unique_ptr<HistoryFile> second = OpenHistoryFile();
    ASSERT_TRUE(first->Append({Add("2.00", "1+1")}));
    ASSERT_TRUE(second->Append({Add("4.00", "2+2")}));
    ASSERT_TRUE(first->Append({Add("6.00", "3+3")}));
    EXPECT_EQ(FoldAll(*second), "3+3\t6.00\n2+2\t4.00\n1+1\t2.00\n0*0\t0.00\n");
    EXPECT_EQ(ReadFile(history), "3+3\t6.00\n2+2\t4.00\n1+1\t2.00\n0*0\t0.00\n");
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(FoldAll(*first), "3+3\t6.00\n2+2\t4.00\n1+1\t2.00\n0*0\t0.00\n") << "nothing folded twice";
}

// A crash after the file was replaced and before the journal was removed: the journal
// belongs to the file before, and neither a fold nor an append takes its records again.
TEST_F(HistoryFileTest, JournalOfAReplacedFileIsNeverFoldedAgain)
{
    std::unique_ptr<HistoryFile> file = OpenHistoryFile();
    ASSERT_TRUE(file->Append({Add("2.00", "1+1")}));
    const std::string left = ReadFile(journal);
    EXPECT_EQ(FoldAll(*file), "1+1\t2.00\n");
    std::ofstream(journal, std::ios::binary) << left;
    ASSERT_TRUE(file->Append({Add("4.00", "2+2")}));
    EXPECT_EQ(FoldAll(*file), "2+2\t4.00\n1+1\t2.00\n");
}

// A record cut short by a crash in the middle of its write costs only itself.
TEST_F(HistoryFileTest, AppendAfterACutRecordKeepsTheRecordsAround)
{
    std::unique_ptr<HistoryFile> file = OpenHistoryFile();
    ASSERT_TRUE(file->Append({Add("2.00", "1+1")}));
    std::ofstream(journal, std::ios::binary | std::ios::app) << "1234abcd +9";
    ASSERT_TRUE(file->Append({Add("4.00", "2+2")}));
    EXPECT_EQ(FoldAll(*file), "2+2\t4.00\n1+1\t2.00\n");
}

// A journal that is not folded in stays with its file, and the next fold still takes it in.
TEST_F(HistoryFileTest, JournalLeftOutOfAFoldStaysForTheNext)
{
    fs::create_directories(history.parent_path());
    std::ofstream(history, std::ios::binary) << "0*0\t0.00\n";
    std::unique_ptr<HistoryFile> file = OpenHistoryFile();
    ASSERT_TRUE(file->Append({Add("2.00", "1+1")}));
    size_t seen = 0;
    EXPECT_TRUE(file->Fold([&](FileReading, const std::string&, const std::vector<JournalRecord>& records, std::string*) {
        seen = records.size();
        return false;
    }));
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(ReadFile(history), "0*0\t0.00\n");
    ASSERT_TRUE(file->Append({Add("4.00", "2+2")}));
    EXPECT_EQ(FoldAll(*file), "2+2\t4.00\n1+1\t2.00\n0*0\t0.00\n");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(HistoryFileTest, FileThatCannotBeReadIsLeftWithItsJournal)
{
    fs::create_directories(history / "inside");
    std::unique_ptr<HistoryFile> file = OpenHistoryFile();
    ASSERT_TRUE(file->Append({Add("2.00", "1+1")}));
    bool asked = false;
    EXPECT_FALSE(file->Fold([&](FileReading, const std::string&, const std::vector<JournalRecord>&, std::string*) {
        asked = true;
        return true;
    }));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(fs::is_directory(history / "inside"));
    EXPECT_TRUE(fs::exists(journal));
}
}
