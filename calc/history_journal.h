#pragma once

#include "calc/history_entries.h"

#include <string>
#include <vector>

// A change of the history since the history file was last written: the journal beside the
// file gets one a line as they happen, and they are folded into the file at start and at close.
struct JournalRecord
{
    enum class Kind
    {
        Add,
        Clear
    };
    Kind kind;
    // The new entry of an Add.
    HistoryEntry entry;
};

// The title of the history journal's first line.
extern const char kHistoryJournalTitle[];

// One line a record, each with a checksum, in the history file's escaping.
std::string JournalRecordsText(const std::vector<JournalRecord>& records);

// The records of the journal's lines (without their ends): a line with a wrong checksum, as a
// line cut short by a crash has, and a line of an unknown kind are skipped.
std::vector<JournalRecord> ParseJournalRecords(const std::vector<std::string>& lines);

// Puts the records on the history: an Add puts its entry on top, a Clear removes every entry
// before it.
void FoldJournal(const std::vector<JournalRecord>& records, HistoryEntries* history);

// How much a journal holds beside its history file, as its records are counted: whether they
// should be written into the file now rather than left in the journal. They should when the
// file is short, when they clear the history, which leaves the file short, or when they have
// grown big enough beside the file that rewriting it costs little more than reading them at
// each start. A long history is then rewritten once in many thousand calculations, not at
// each start or close.
class JournalGrowth
{
public:
    void Add(const std::vector<JournalRecord>& records);
    bool WorthFolding(size_t fileBytes) const;

private:
    size_t m_records = 0;
    size_t m_bytes = 0;
    bool m_clears = false;
};
