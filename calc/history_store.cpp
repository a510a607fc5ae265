#include "calc/history_store.h"

#include <wx/confbase.h>

#include <string>

namespace
{
// Built without a format string: a long history reads and writes hundreds of thousands of keys.
wxString ExpressionKey(size_t index)
{
    return wxString::FromAscii(("he" + std::to_string(index)).c_str());
}

wxString ResultKey(size_t index)
{
    return wxString::FromAscii(("hr" + std::to_string(index)).c_str());
}
}

std::vector<HistoryEntry> ReadHistory(wxConfigBase& config)
{
    std::vector<HistoryEntry> history;
    for (size_t index = 0;; ++index)
    {
        wxString expression;
        wxString result;
        config.Read(ExpressionKey(index), &expression, wxString());
        config.Read(ResultKey(index), &result, wxString());
        if (expression.empty())
            break;
        history.emplace_back(result, expression);
    }
    return history;
}

void WriteHistory(wxConfigBase& config, const std::vector<HistoryEntry>& history)
{
    for (size_t index = 0; index < history.size(); ++index)
    {
        const wxString& expression = history[index].second;
        config.Write(ExpressionKey(index), expression.empty() ? wxString(" ") : expression);
        config.Write(ResultKey(index), history[index].first);
    }
    config.Write(ExpressionKey(history.size()), wxString());
}
