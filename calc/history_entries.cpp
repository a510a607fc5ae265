/*
 * Keeps two RowTexts side by side, results and expressions, in which one index stands for one
 * calculation. Pushing and clearing change both together, because size() and empty() ask only the
 * expressions and would not notice a missing result.
 */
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
    Reserve(entries.size(), expressionLength, resultLength);
    // Runs from last to first because a push lands on top: {A, B} pushes B, then A, which leaves A
    // at index 0.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        PushTop(*entry);
}

void HistoryEntries::Reserve(size_t entries, size_t expressionBytes, size_t resultBytes)
{
    m_results.Reserve(entries, resultBytes);
    m_expressions.Reserve(entries, expressionBytes);
}

void HistoryEntries::PushTopUtf8(std::string_view result, std::string_view expression)
{
    m_results.PushTopUtf8(result);
    m_expressions.PushTopUtf8(expression);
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
