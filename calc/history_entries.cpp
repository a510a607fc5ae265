#include "calc/history_entries.h"

HistoryEntries::HistoryEntries(const std::vector<HistoryEntry>& entries)
{
    size_t expressionLength = 0;
    size_t resultLength = 0;
    for (const HistoryEntry& entry : entries)
    {
        resultLength += entry.first.length();
        expressionLength += entry.second.length();
    }
    m_results.Reserve(entries.size(), resultLength);
    m_expressions.Reserve(entries.size(), expressionLength);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        PushTop(*entry);
}

void HistoryEntries::PushTop(const HistoryEntry& entry)
{
    m_results.PushTop(entry.first);
    m_expressions.PushTop(entry.second);
}

void HistoryEntries::clear()
{
    m_results.Clear();
    m_expressions.Clear();
}

std::vector<HistoryEntry> HistoryEntries::ToVector() const
{
    std::vector<HistoryEntry> entries;
    entries.reserve(size());
    for (size_t index = 0; index < size(); ++index)
        entries.emplace_back(Result(index), Expression(index));
    return entries;
}
