#pragma once

#include "calc/history_entries.h"
#include "calc/history_store.h"

#include <string>
#include <vector>

// The changes of the history since the history file was last written, appended one
// record a line as they happen and folded into the file at start and at close. The first
// line names the history file the records apply to: a journal whose file has been
// replaced since was folded already and is dropped, so that a fold cut short between its
// two writes neither loses nor doubles an entry.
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

struct Journal
{
    // Empty when the first line is not a journal's.
    std::string base;
    std::vector<JournalRecord> records;
};

// The first line of a journal for the history file named by base (no blank, no line end).
std::string JournalHeader(const std::string& base);

// One line a record, each with a checksum, in the history file's escaping.
std::string JournalRecordsText(const std::vector<JournalRecord>& records);

// The records that were written whole: a line cut short by a crash, a line with a wrong
// checksum and a line of an unknown kind are skipped.
Journal ParseJournal(const std::string& text);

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
