/*
 * Keeps the history file and its journal in the XDG state folder, with each operation under a lock
 * on their folder. Append heads the journal with the identity of the present file, and Fold uses
 * the records only if that identity still matches. After a replacement the journal is removed.
 */
#include "platform/history_file.h"

#include "platform/xdg_folders.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class XdgHistoryFile : public HistoryFile
{
public:
    explicit XdgHistoryFile(const wxString& path)
        : m_path(path), m_journalPath(path + ".journal"), m_folder(path.BeforeLast('/'))
    {
    }

    bool Append(const std::vector<JournalRecord>& records) override
    {
        FolderLock lock(m_folder);
        return AppendLinesDurably(m_journalPath, JournalHeader(FileIdentity()), JournalRecordsText(records));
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
        const bool current = journal.base == FileIdentity();
        if (!current)
            journal.records.clear();
        std::string newText;
        if (folding(reading, bytes, journal.records, &newText))
        {
            // A failed replacement returns with the journal still there, so its records can be
            // folded later; removing the journal first could lose them.
            if (!ReplaceFileDurably(m_path, newText))
                return false;
        }
        else if (current)
        {
            // Nothing was folded, so the journal still holds changes that the file lacks and must
            // stay.
            return true;
        }
        ::unlink(m_journalPath.fn_str());
        return true;
    }

private:
    // Names this version of the file: every replacement is a new file, made while the
    // old one still exists, and so has another inode.
    std::string FileIdentity() const
    {
        struct stat info;
        if (::stat(m_path.fn_str(), &info) != 0)
            return "none";
        // Device 2049, inode 77 and 120 bytes give 2049:77:120.
        return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size);
    }

    wxString m_path;
    wxString m_journalPath;
    wxString m_folder;
};
}

std::unique_ptr<HistoryFile> OpenHistoryFile()
{
    return std::make_unique<XdgHistoryFile>(XdgStateHome() + "/quelmar/history");
}
