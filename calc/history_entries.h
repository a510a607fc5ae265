#pragma once

#include "calc/history_store.h"
#include "calc/row_texts.h"

#include <string_view>
#include <vector>

// The calculations of the history, newest first, their texts kept as UTF-8 in two buffers: a
// long history costs about the size of its file, where a pair of strings per entry costs many
// times that, and a new entry goes on top without moving the others.
class HistoryEntries
{
public:
    HistoryEntries() = default;
    // The entries in their order, the first on top.
    explicit HistoryEntries(const std::vector<HistoryEntry>& entries);

    void PushTop(const HistoryEntry& entry);
    void clear();

    size_t size() const { return m_expressions.size(); }
    bool empty() const { return m_expressions.empty(); }
    wxString Expression(size_t index) const { return m_expressions.Text(index); }
    wxString Result(size_t index) const { return m_results.Text(index); }
    std::string_view ExpressionUtf8(size_t index) const { return m_expressions.Utf8(index); }
    std::string_view ResultUtf8(size_t index) const { return m_results.Utf8(index); }

    // Every entry as a pair of strings, for the store.
    std::vector<HistoryEntry> ToVector() const;

private:
    RowTexts m_expressions;
    RowTexts m_results;
};
