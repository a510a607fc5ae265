#pragma once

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

// The history, newest first, after the records: an Add puts its entry on top, a Clear
// removes every entry before it.
std::vector<HistoryEntry> FoldJournal(const std::vector<HistoryEntry>& history,
                                      const std::vector<JournalRecord>& records);
