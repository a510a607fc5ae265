#pragma once

#include "calc/history_entries.h"
#include "calc/history_journal.h"
#include "platform/durable_file.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HistoryFile;
class wxConfigBase;

// The history between runs, in its own file, which gets each change in its journal as it
// happens and takes the journal in at a start or a close once the journal has grown beside
// it, so that a copy that is killed loses at most what was not stored yet, two copies
// running side by side keep the entries of both, and a long history is not rewritten at
// each close. Keys left by an older version among the user's settings are read while the
// file does not exist yet and go into the file when it is first written; where the system
// lets that cost little they are then dropped, after the file is in place, so that a run
// killed between the two writes loses nothing and duplicates nothing.
class HistoryStore
{
public:
    HistoryStore(wxConfigBase& settings, std::unique_ptr<HistoryFile> file);
    ~HistoryStore();

    HistoryEntries Load();
    // Changes of the history in memory, stored later: an entry put on top of it, and its clear.
    void EntryAdded();
    void Cleared();
    // Stores the changes of the history so far when it is to be saved; otherwise they
    // wait for a later store.
    void Store(bool save, const HistoryEntries& history);
    // At the real close: everything, the history of this run where it stays among the settings.
    void Close(bool save, const HistoryEntries& history);

private:
    wxConfigBase& m_settings;
    std::unique_ptr<HistoryFile> m_file;
    // A file that is there but could not be read is kept as it is.
    bool m_keepFile = false;
    // The file was not there at the start: the close writes it, with what an older version kept.
    bool m_writeFileAtClose = false;
    // The file's size when read, and what its journal has held since.
    size_t m_fileBytes = 0;
    JournalGrowth m_journalGrowth;
    // The changes not stored yet: a clear, then this many entries on top of the history.
    bool m_unstoredClear = false;
    size_t m_unstoredEntries = 0;
    // The history as an older version left it among the settings, read once and, as that version
    // read it, with environment variables expanded; the texts of the file and its journal come back
    // as they were typed.
    std::optional<std::vector<HistoryEntry>> m_keysHistory;

    // The file's history, or what an older version kept when there is no file, with the records on top.
    HistoryEntries Folded(FileReading reading, const std::string& bytes, const std::vector<JournalRecord>& records);
    const std::vector<HistoryEntry>& KeysHistory();
    void DropKeysHistory();
    std::vector<JournalRecord> UnstoredRecords(const HistoryEntries& history) const;
    // Stores the records, the changes not stored yet, in the journal.
    void AppendToJournal(const std::vector<JournalRecord>& records);
};
