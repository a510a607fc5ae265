#pragma once

#include "calc/history_journal.h"
#include "platform/journaled_file.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The history file "history" in the folder, with the journal of its changes beside it as records.
class HistoryFile
{
public:
    // Given what the file holds and the journal's records for it; true with the file's new text in
    // newText, false to leave the file as it is.
    using Folding = std::function<bool(FileReading reading, const std::string& bytes,
                                       const std::vector<JournalRecord>& records, std::string* newText)>;

    explicit HistoryFile(const wxString& folder);

    // Adds the records to the journal durably; false when they are not on disk.
    bool Append(const std::vector<JournalRecord>& records);
    // Folds as JournaledFile::Fold does, with the journal's lines read as records.
    bool Fold(const Folding& folding);

private:
    std::unique_ptr<JournaledFile> m_file;
};

std::unique_ptr<HistoryFile> OpenHistoryFile(const wxString& folder);
