/*
 * Appends change lines to a journal and later merges them into the main file. Append stamps the
 * journal with the identity of the file as it stands; Fold compares that stamp with the identity
 * it computes afresh, and passes on the lines only when the two match. JournalFirstLine and
 * ParseJournalLines write and read the same header, so they must change together.
 */
#include "platform/journaled_file.h"

#include <wx/filefn.h>

namespace
{
class DurableJournaledFile : public JournaledFile
{
public:
    DurableJournaledFile(const wxString& folder, const wxString& name, const std::string& journalTitle)
        : m_folder(folder),
          m_path(folder + wxFILE_SEP_PATH + name),
          m_journalPath(m_path + ".journal"),
          m_journalTitle(journalTitle)
    {
    }

    bool Append(const std::string& lines) override
    {
        // Held across both the identity and the write, so that another copy cannot replace the
        // file between them.
        FolderLock lock(m_folder);
        return AppendLinesDurably(m_journalPath, JournalFirstLine(m_journalTitle, FileIdentity(m_path)), lines);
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
        JournalLines journal = ParseJournalLines(journalText, m_journalTitle);
        // A journal begun for an earlier file was folded into this one already.
        const bool current = journal.base == FileIdentity(m_path);
        if (!current)
            journal.lines.clear();
        std::string newText;
        if (folding(reading, bytes, journal.lines, &newText))
        {
            if (!ReplaceFileDurably(m_path, newText))
                return false;
        }
        else if (current)
        {
            return true;
        }
        // Removed only after the replacement: if the run stops in between, the old stamp no longer
        // matches and the next Fold discards these lines.
        RemoveFile(m_journalPath);
        return true;
    }

private:
    wxString m_folder;
    // Must stay declared before m_journalPath, which is initialized from it.
    wxString m_path;
    wxString m_journalPath;
    std::string m_journalTitle;
};
}

std::unique_ptr<JournaledFile> OpenJournaledFile(const wxString& folder, const wxString& name,
                                                 const std::string& journalTitle)
{
    return std::make_unique<DurableJournaledFile>(folder, name, journalTitle);
}

std::string JournalFirstLine(const std::string& title, const std::string& base)
{
    return title + ' ' + base + '\n';
}

JournalLines ParseJournalLines(const std::string& text, const std::string& title)
{
    JournalLines journal;
    const std::string start = title + ' ';
    const size_t headerEnd = text.find('\n');
    // An empty base is refused, since it marks a rejected header. With title "T", "T 7\na\nb"
    // gives base "7" and the single line "a".
    if (headerEnd == std::string::npos || text.compare(0, start.size(), start) != 0 || headerEnd == start.size())
        return journal;
    journal.base = text.substr(start.size(), headerEnd - start.size());
    for (size_t lineStart = headerEnd + 1; lineStart < text.size();)
    {
        const size_t end = text.find('\n', lineStart);
        if (end == std::string::npos)
            break;
        journal.lines.push_back(text.substr(lineStart, end - lineStart));
        lineStart = end + 1;
    }
    return journal;
}
