#include "calc/history_store.h"

#include "calc/history_file.h"
#include "calc/history_keys.h"
#include "calc/history_text.h"
#include "platform/settings_store.h"

#include <wx/confbase.h>

#include <algorithm>
#include <string>

HistoryStore::HistoryStore(wxConfigBase& settings, std::unique_ptr<HistoryFile> file)
    : m_settings(settings), m_file(std::move(file))
{
}

HistoryStore::~HistoryStore() = default;

HistoryEntries HistoryStore::Load()
{
    HistoryEntries history;
    bool fromFile = false;
    bool read = false;
    bool rewriting = false;
    JournalGrowth growth;
    size_t fileBytes = 0;
    size_t newFileBytes = 0;
    const bool folded = m_file->Fold([&](FileReading reading, const std::string& bytes,
                                         const std::vector<JournalRecord>& records, std::string* newText) {
        read = true;
        fromFile = reading == FileReading::Read;
        history = Folded(reading, bytes, records);
        fileBytes = bytes.size();
        growth.Add(records);
        // What copies that ended without a close left in the journal is taken in once it has grown.
        rewriting = growth.WorthFolding(fileBytes);
        if (!rewriting)
            return false;
        *newText = HistoryFileText(history);
        newFileBytes = newText->size();
        return true;
    });
    m_keepFile = !read;
    if (m_keepFile)
        return HistoryEntries(KeysHistory());
    const bool rewritten = rewriting && folded;
    m_fileBytes = rewritten ? newFileBytes : fileBytes;
    m_journalGrowth = rewritten ? JournalGrowth() : growth;
    m_writeFileAtClose = !fromFile && !rewritten;
    return history;
}

HistoryEntries HistoryStore::Folded(FileReading reading, const std::string& bytes,
                                    const std::vector<JournalRecord>& records)
{
    HistoryEntries history = reading == FileReading::Read ? ParseHistoryEntries(bytes) : HistoryEntries(KeysHistory());
    FoldJournal(records, &history);
    return history;
}

// Only the user's own keys: what an administrator put in the machine-wide settings was never this user's history.
const std::vector<HistoryEntry>& HistoryStore::KeysHistory()
{
    if (!m_keysHistory)
    {
        const std::unique_ptr<wxConfigBase> ownSettings(CreateUserSettingsReader());
        ownSettings->SetExpandEnvVars(m_settings.IsExpandingEnvVars());
        m_keysHistory = ReadHistory(*ownSettings);
    }
    return *m_keysHistory;
}

void HistoryStore::DropKeysHistory()
{
    if (OlderHistoryKeysRemoved())
        DeleteHistoryKeys(m_settings);
}

void HistoryStore::EntryAdded()
{
    ++m_unstoredEntries;
}

void HistoryStore::Cleared()
{
    // Nothing before a clear is ever read again.
    m_unstoredClear = true;
    m_unstoredEntries = 0;
}

// The entries are those on top of the history, and are not kept twice: a long session
// with "save history" unticked would otherwise hold its history twice.
std::vector<JournalRecord> HistoryStore::UnstoredRecords(const HistoryEntries& history) const
{
    std::vector<JournalRecord> records;
    if (m_unstoredClear)
        records.push_back(JournalRecord{JournalRecord::Kind::Clear, HistoryEntry()});
    for (size_t index = std::min(m_unstoredEntries, history.size()); index-- > 0;)
        records.push_back(
            JournalRecord{JournalRecord::Kind::Add, HistoryEntry(history.Result(index), history.Expression(index))});
    return records;
}

void HistoryStore::Store(bool save, const HistoryEntries& history)
{
    if (!save || m_keepFile || (!m_unstoredClear && m_unstoredEntries == 0))
        return;
    AppendToJournal(UnstoredRecords(history));
}

void HistoryStore::AppendToJournal(const std::vector<JournalRecord>& records)
{
    if (!m_file->Append(records))
        return;
    m_journalGrowth.Add(records);
    m_unstoredClear = false;
    m_unstoredEntries = 0;
}

void HistoryStore::Close(bool save, const HistoryEntries& history)
{
    if (!save || m_keepFile)
        return;
    const std::vector<JournalRecord> unstored = UnstoredRecords(history);
    JournalGrowth growth = m_journalGrowth;
    growth.Add(unstored);
    // The journal keeps the changes of a long history until it has grown beside the file.
    if (!m_writeFileAtClose && !growth.WorthFolding(m_fileBytes))
    {
        if (!unstored.empty())
            AppendToJournal(unstored);
        // What an older version left among the settings went into the file when it was made.
        DropKeysHistory();
        return;
    }
    const bool folded = m_file->Fold([&](FileReading reading, const std::string& bytes,
                                         const std::vector<JournalRecord>& records, std::string* newText) {
        std::vector<JournalRecord> changes = records;
        changes.insert(changes.end(), unstored.begin(), unstored.end());
        if (reading == FileReading::Read && changes.empty())
            return false;
        *newText = HistoryFileText(Folded(reading, bytes, changes));
        return true;
    });
    if (!folded)
        return;
    m_unstoredClear = false;
    m_unstoredEntries = 0;
    DropKeysHistory();
}
