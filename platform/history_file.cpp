/*
 * Keeps the history in a file and recent changes in a journal beside it, both under the folder's
 * lock. Append ties the journal to the present file by its identity; Fold merges the journal into
 * a new file only while that identity still matches.
 */
#include "platform/history_file.h"

#include <wx/filefn.h>

namespace
{
class DurableHistoryFile : public HistoryFile
{
public:
    explicit DurableHistoryFile(const wxString& folder)
        : m_folder(folder), m_path(folder + wxFILE_SEP_PATH + "history"), m_journalPath(m_path + ".journal")
    {
    }

    bool Append(const std::vector<JournalRecord>& records) override
    {
        FolderLock lock(m_folder);
        return AppendLinesDurably(m_journalPath, JournalHeader(FileIdentity(m_path)), JournalRecordsText(records));
    }

    bool Fold(const Folding& folding) override
    {
        FolderLock lock(m_folder);
        std::string bytes;
        const FileReading reading = ReadWholeFile(m_path, &bytes);
        if (reading == FileReading::Failed)
            return false;
        std::string journalText;
        ReadWholeFile(m_journalPath, &journalText);
        Journal journal = ParseJournal(journalText);
        // A journal begun for an earlier file was folded into this one already.
        const bool current = journal.base == FileIdentity(m_path);
        if (!current)
            journal.records.clear();
        std::string newText;
        if (folding(reading, bytes, journal.records, &newText))
        {
            // The file is replaced before the journal goes, so a crash between the two loses
            // nothing: the journal then names the old file, and its records are not applied twice.
            if (!ReplaceFileDurably(m_path, newText))
                return false;
        }
        else if (current)
        {
            return true;
        }
        RemoveFile(m_journalPath);
        return true;
    }

private:
    // The order matters: m_journalPath is initialized from m_path.
    wxString m_folder;
    wxString m_path;
    wxString m_journalPath;
};
}

std::unique_ptr<HistoryFile> OpenHistoryFile(const wxString& folder)
{
    return std::make_unique<DurableHistoryFile>(folder);
}
