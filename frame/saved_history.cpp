#include "frame/saved_history.h"

#include "calc/history_file.h"
#include "platform/history_file.h"

#include <wx/confbase.h>

#include <string>

SavedHistory::SavedHistory(wxConfigBase& settings, std::unique_ptr<HistoryFile> file)
    : m_settings(settings), m_file(std::move(file))
{
}

SavedHistory::~SavedHistory() = default;

std::vector<HistoryEntry> SavedHistory::Load()
{
    if (!m_file)
        return ReadHistory(m_settings);
    std::string bytes;
    const FileReading reading = m_file->Read(&bytes);
    m_keepFile = reading == FileReading::Failed;
    if (reading != FileReading::Read)
        return ReadHistory(m_settings);
    std::vector<HistoryEntry> history = ParseHistoryFile(bytes);
    // Texts read from the settings store expand environment variables; these do the same.
    if (m_settings.IsExpandingEnvVars())
        for (HistoryEntry& entry : history)
        {
            entry.first = wxExpandEnvVars(entry.first);
            entry.second = wxExpandEnvVars(entry.second);
        }
    return history;
}

void SavedHistory::Save(const std::vector<HistoryEntry>& history)
{
    if (!m_file)
    {
        WriteHistory(m_settings, history);
        return;
    }
    if (!m_keepFile && m_file->Replace(HistoryFileText(history)))
        DeleteHistoryKeys(m_settings);
}
