#pragma once

#include "platform/row_texts.h"

#include <wx/string.h>

#include <string_view>
#include <utility>
#include <vector>

// One calculation of the history: result text first, expression text second.
using HistoryEntry = std::pair<wxString, wxString>;

// The calculations of the history, newest first, their texts kept as UTF-8 in two buffers: a
// long history costs about the size of its file, where a pair of strings per entry costs many
// times that, and a new entry goes on top without moving the others.
class HistoryEntries
{
public:
    HistoryEntries() = default;
    // The entries in their order, the first on top.
    explicit HistoryEntries(const std::vector<HistoryEntry>& entries);

    // Room for this many entries of this many bytes of text, so that a long history is filled in one go.
    void Reserve(size_t entries, size_t expressionBytes, size_t resultBytes);
    void PushTop(const HistoryEntry& entry);
    // The same from texts that are valid UTF-8 already.
    void PushTopUtf8(std::string_view result, std::string_view expression);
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
