#pragma once

#include "calc/history_entries.h"
#include "calc/history_journal.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class wxConfigBase;

// Where the history is kept between runs. The changes of a run reach it as records, oldest first: a clear,
// and the entries put on top of the history.
class HistoryStore
{
public:
    virtual ~HistoryStore() = default;

    // The history kept, as a start reads it.
    virtual HistoryEntries Load() = 0;
    // Stores the changes; false when they are not stored, and are to be given again with those that follow.
    virtual bool Append(const std::vector<JournalRecord>& changes) = 0;
    // At the real close: stores the changes not stored yet, and leaves what is kept as the next start
    // reads it best; false when the changes are not stored.
    virtual bool Close(const std::vector<JournalRecord>& changes) = 0;
};

// The history in its own file in the folder, which gets each change in its journal as it
// happens and takes the journal in at a start or a close once the journal has grown beside
// it, so that a copy that is killed loses at most what was not stored yet, two copies
// running side by side keep the entries of both, and a long history is not rewritten at
// each close. Keys left by an older version among the user's settings are read while the
// file does not exist yet and go into the file when it is first written; where the system
// lets that cost little they are then dropped, after the file is in place, so that a run
// killed between the two writes loses nothing and duplicates nothing. A file that is there
// but cannot be read is kept as it is, and nothing is stored.
std::unique_ptr<HistoryStore> OpenHistoryStore(wxConfigBase& settings, const wxString& folder);
