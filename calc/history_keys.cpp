#include "calc/history_keys.h"

#include <wx/confbase.h>

// Built digit by digit, without a format string or the locale's conversion: a long
// history that an earlier version left has hundreds of thousands of keys to read.
wxString HistoryKeyName(bool result, size_t index)
{
    wchar_t text[24];
    wchar_t* const end = text + sizeof text / sizeof text[0];
    wchar_t* start = end;
    do
    {
        *--start = static_cast<wchar_t>(L'0' + index % 10);
        index /= 10;
    } while (index != 0);
    *--start = result ? L'r' : L'e';
    *--start = L'h';
    return wxString(start, end - start);
}

namespace
{
wxString ExpressionKey(size_t index)
{
    return HistoryKeyName(false, index);
}

wxString ResultKey(size_t index)
{
    return HistoryKeyName(true, index);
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

bool IsHistoryKeyName(const wxString& name)
{
    if (name.length() < 3 || name[0] != 'h' || (name[1] != 'e' && name[1] != 'r'))
        return false;
    for (size_t i = 2; i < name.length(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

void DeleteHistoryKeys(wxConfigBase& config)
{
    std::vector<wxString> names;
    wxString name;
    long cookie;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        if (IsHistoryKeyName(name))
            names.push_back(name);
    // In the order listed: wxFileConfig::DeleteEntry removes from a sorted array, wx 3.2.2,
    // and takes this order more than twice as fast as the reverse for 10^5 entries.
    for (const wxString& key : names)
        config.DeleteEntry(key, false);
}
