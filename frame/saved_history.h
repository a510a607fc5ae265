#pragma once

#include "calc/history_store.h"

#include <memory>
#include <vector>

class HistoryFile;
class wxConfigBase;

// The history between runs: in its own file where the platform gives one, otherwise as
// he<n>/hr<n> keys among the settings. Keys left by an older version in the settings
// are read while the file does not exist yet and dropped once the file is written, so
// that a run killed between the two writes loses nothing and duplicates nothing.
class SavedHistory
{
public:
    SavedHistory(wxConfigBase& settings, std::unique_ptr<HistoryFile> file);
    ~SavedHistory();

    std::vector<HistoryEntry> Load();
    void Save(const std::vector<HistoryEntry>& history);

private:
    wxConfigBase& m_settings;
    std::unique_ptr<HistoryFile> m_file;
    // A file that is there but could not be read is kept as it is.
    bool m_keepFile = false;
};
