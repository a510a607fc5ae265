#pragma once

#include "calc/history_journal.h"
#include "platform/durable_file.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The file that keeps the history apart from the settings, with the journal of the
// changes made since it was written. Two running copies take turns on both.
class HistoryFile
{
public:
    // Given what the file holds and the journal's records for it; true with the file's
    // new text in newText, false to leave the file as it is.
    using Folding = std::function<bool(FileReading reading, const std::string& bytes,
                                       const std::vector<JournalRecord>& records, std::string* newText)>;

    virtual ~HistoryFile() = default;
    // Adds the records to the journal durably; false when they are not on disk.
    virtual bool Append(const std::vector<JournalRecord>& records) = 0;
    // Gives the file and its journal's records to folding; when that gives the file's new
    // text, replaces the file and drops the journal, otherwise leaves both as they are (a
    // journal of a file replaced since is dropped). A file that cannot be read is left alone
    // with its journal, and so is a file that could not be replaced. True when the file is in
    // place and, with its journal, holds the history.
    virtual bool Fold(const Folding& folding) = 0;
};

// The folder of the user's history file and its journal: on Windows in the roaming application data, so that
// the history roams with the profile as the user's registry does.
wxString HistoryFolder();

// The history file "history" in the folder, with its journal beside it.
std::unique_ptr<HistoryFile> OpenHistoryFile(const wxString& folder);
