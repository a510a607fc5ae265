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
    // Folds the journal into the file and then drops it. A file that cannot be read is
    // left alone with its journal, and so is a file that could not be replaced. True when
    // the file is in place and holds the journal.
    virtual bool Fold(const Folding& folding) = 0;
};

// The history's own file; null where the history stays among the settings.
std::unique_ptr<HistoryFile> OpenHistoryFile();
