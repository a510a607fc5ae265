/*
 * Carries the history from one run to the next. Load reads it and decides whether the file may be
 * written, so it comes before Store and Close. EntryAdded and Cleared only note what changed;
 * Store appends those changes to the journal, and Close folds journal and changes into the file's
 * text. Without a file, the settings keys are read by Load and written by Close alone.
 */
#include "frame/saved_history.h"

#include "calc/history_file.h"
#include "platform/history_file.h"

#include <wx/confbase.h>

#include <algorithm>
#include <string>

namespace
{
// Texts read from the settings store expand environment variables; those of the file do the same.
void ExpandLikeTheSettings(const wxConfigBase& settings, std::vector<HistoryEntry>* history)
{
    if (!settings.IsExpandingEnvVars())
        return;
    for (HistoryEntry& entry : *history)
    {
        entry.first = wxExpandEnvVars(entry.first);
        entry.second = wxExpandEnvVars(entry.second);
    }
}
}

SavedHistory::SavedHistory(wxConfigBase& settings, std::unique_ptr<HistoryFile> file)
    : m_settings(settings), m_file(std::move(file))
{
}

// Defined here because unique_ptr needs the complete HistoryFile, which the header only declares.
SavedHistory::~SavedHistory() = default;

std::vector<HistoryEntry> SavedHistory::Load()
{
    if (!m_file)
        return ReadHistory(m_settings);
    std::vector<HistoryEntry> history;
    bool fromFile = false;
    bool read = false;
    // What copies that ended without a close left in the journal is taken in now, so that it stays short.
    m_file->Fold([&](FileReading reading, const std::string& bytes, const std::vector<JournalRecord>& records,
                     std::string* newText) {
        // Stays false if Fold never calls back; m_keepFile then stops Store and Close from
        // touching the file.
        read = true;
        fromFile = reading == FileReading::Read;
        history = fromFile ? ParseHistoryFile(bytes) : KeysHistory();
        if (records.empty())
            return false;
        history = FoldJournal(history, records);
        *newText = HistoryFileText(history);
        return true;
    });
    m_keepFile = !read;
    if (m_keepFile)
        return ReadHistory(m_settings);
    // Texts from the keys were already expanded when read. Expanding after the fold keeps the
    // values of variables out of the text written to the file.
    if (fromFile)
        ExpandLikeTheSettings(m_settings, &history);
    return history;
}

const std::vector<HistoryEntry>& SavedHistory::KeysHistory()
{
    // The keys are read at most once, however often Load and Close ask.
    if (!m_keysHistory)
        m_keysHistory = ReadHistory(m_settings);
    return *m_keysHistory;
}

void SavedHistory::EntryAdded()
{
    ++m_unstoredEntries;
}

void SavedHistory::Cleared()
{
    // Nothing before a clear is ever read again.
    m_unstoredClear = true;
    // Counting restarts, so the count covers just the entries added after the clear.
    m_unstoredEntries = 0;
}

// The entries are those on top of the history, and are not kept twice: a long session
// with "save history" unticked would otherwise hold its history twice.
std::vector<JournalRecord> SavedHistory::UnstoredRecords(const HistoryEntries& history) const
{
    std::vector<JournalRecord> records;
    if (m_unstoredClear)
        records.push_back(JournalRecord{JournalRecord::Kind::Clear, HistoryEntry()});
    // Index 0 is the newest entry, so counting down writes the oldest first: three unstored
    // entries go out as 2, 1, 0. The minimum guards against a history shorter than the count.
    for (size_t index = std::min(m_unstoredEntries, history.size()); index-- > 0;)
        records.push_back(
            JournalRecord{JournalRecord::Kind::Add, HistoryEntry(history.Result(index), history.Expression(index))});
    return records;
}

void SavedHistory::Store(bool save, const HistoryEntries& history)
{
    // Changes skipped because saving is off stay counted, and go out if a later call has it on.
    if (!save || !m_file || m_keepFile || (!m_unstoredClear && m_unstoredEntries == 0))
        return;
    // A failed append leaves the counts alone, so the next call tries the same records again.
    if (!m_file->Append(UnstoredRecords(history)))
        return;
    m_unstoredClear = false;
    m_unstoredEntries = 0;
}

void SavedHistory::Close(bool save, const HistoryEntries& history)
{
    if (!save)
        return;
    if (!m_file)
    {
        WriteHistory(m_settings, history.ToVector());
        return;
    }
    if (m_keepFile)
        return;
    const bool folded = m_file->Fold([&](FileReading reading, const std::string& bytes,
                                         const std::vector<JournalRecord>& records, std::string* newText) {
        // Journal records come before this run's own, since a clear drops whatever precedes it.
        std::vector<JournalRecord> changes = records;
        const std::vector<JournalRecord> unstored = UnstoredRecords(history);
        changes.insert(changes.end(), unstored.begin(), unstored.end());
        // If the file was not read, its text is written even without changes, which moves the
        // history out of the keys.
        if (reading == FileReading::Read && changes.empty())
            return false;
        const std::vector<HistoryEntry> stored = reading == FileReading::Read ? ParseHistoryFile(bytes) : KeysHistory();
        *newText = HistoryFileText(FoldJournal(stored, changes));
        return true;
    });
    // Without success the counts and the settings keys stay, so the history is not lost with a
    // failed write.
    if (!folded)
        return;
    m_unstoredClear = false;
    m_unstoredEntries = 0;
    DeleteHistoryKeys(m_settings);
}
