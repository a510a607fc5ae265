#include "calc/history_store.h"

#include "calc/history_file.h"
#include "calc/history_keys.h"
#include "calc/history_text.h"
#include "platform/settings_store.h"

#include <wx/confbase.h>

#include <optional>
#include <string>

namespace
{
class HistoryFileStore final : public HistoryStore
{
public:
    HistoryFileStore(wxConfigBase& settings, std::unique_ptr<HistoryFile> file)
        : m_settings(settings), m_file(std::move(file))
    {
    }

    HistoryEntries Load() override;
    bool Append(const std::vector<JournalRecord>& changes) override;
    bool Close(const std::vector<JournalRecord>& changes) override;

private:
    // The file's history, or what an older version kept when there is no file, with the records on top.
    HistoryEntries Folded(FileReading reading, const std::string& bytes, const std::vector<JournalRecord>& records);
    const std::vector<HistoryEntry>& KeysHistory();
    void DropKeysHistory();

    wxConfigBase& m_settings;
    std::unique_ptr<HistoryFile> m_file;
    // A file that is there but could not be read is kept as it is.
    bool m_keepFile = false;
    // The file was not there at the start: the close writes it, with what an older version kept.
    bool m_writeFileAtClose = false;
    // The file's size when read, and what its journal has held since.
    size_t m_fileBytes = 0;
    JournalGrowth m_journalGrowth;
    // The history as an older version left it among the settings, read once and, as that version
    // read it, with environment variables expanded; the texts of the file and its journal come back
    // as they were typed.
    std::optional<std::vector<HistoryEntry>> m_keysHistory;
};

HistoryEntries HistoryFileStore::Load()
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

HistoryEntries HistoryFileStore::Folded(FileReading reading, const std::string& bytes,
                                        const std::vector<JournalRecord>& records)
{
    HistoryEntries history = reading == FileReading::Read ? ParseHistoryEntries(bytes) : HistoryEntries(KeysHistory());
    FoldJournal(records, &history);
    return history;
}

// Only the user's own keys: what an administrator put in the machine-wide settings was never this user's history.
const std::vector<HistoryEntry>& HistoryFileStore::KeysHistory()
{
    if (!m_keysHistory)
    {
        const std::unique_ptr<wxConfigBase> ownSettings(CreateUserSettingsReader());
        ownSettings->SetExpandEnvVars(m_settings.IsExpandingEnvVars());
        m_keysHistory = ReadHistory(*ownSettings);
    }
    return *m_keysHistory;
}

void HistoryFileStore::DropKeysHistory()
{
    if (OlderHistoryKeysRemoved())
        DeleteHistoryKeys(m_settings);
}

bool HistoryFileStore::Append(const std::vector<JournalRecord>& changes)
{
    if (m_keepFile || !m_file->Append(changes))
        return false;
    m_journalGrowth.Add(changes);
    return true;
}

bool HistoryFileStore::Close(const std::vector<JournalRecord>& changes)
{
    if (m_keepFile)
        return false;
    JournalGrowth growth = m_journalGrowth;
    growth.Add(changes);
    // The journal keeps the changes of a long history until it has grown beside the file.
    if (!m_writeFileAtClose && !growth.WorthFolding(m_fileBytes))
    {
        const bool stored = changes.empty() || Append(changes);
        // What an older version left among the settings went into the file when it was made.
        DropKeysHistory();
        return stored;
    }
    const bool folded = m_file->Fold([&](FileReading reading, const std::string& bytes,
                                         const std::vector<JournalRecord>& records, std::string* newText) {
        std::vector<JournalRecord> all = records;
        all.insert(all.end(), changes.begin(), changes.end());
        if (reading == FileReading::Read && all.empty())
            return false;
        *newText = HistoryFileText(Folded(reading, bytes, all));
        return true;
    });
    if (folded)
        DropKeysHistory();
    return folded;
}
}

std::unique_ptr<HistoryStore> OpenHistoryStore(wxConfigBase& settings, const wxString& folder)
{
    return std::make_unique<HistoryFileStore>(settings, OpenHistoryFile(folder));
}
