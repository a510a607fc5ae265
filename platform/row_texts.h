#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts of a list's rows, each kept once as UTF-8 in one buffer, numbered from the top:
// a long list costs little more than its text, and a row is put on top without moving the others.
// The rows end within the buffer's first 4 GiB: a row beyond is kept empty.
class RowTexts
{
public:
    // Room for this many rows of this many bytes together, so that a long list is filled in one go.
    void Reserve(size_t rows, size_t bytes);
    // Puts the row above all others.
    void PushTop(const wxString& row);
    // Puts the row of UTF-8 text above all others.
    void PushTopUtf8(std::string_view row);
    // Puts the row made of these UTF-8 parts, one after the other, above all others.
    void PushTopUtf8(const std::string_view* parts, size_t count);
    void Clear();

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    wxString Text(size_t row) const;
    // The row's UTF-8 bytes, valid until the rows change. Inline: a long list is read row by row.
    std::string_view Utf8(size_t row) const
    {
        const size_t index = m_ends.size() - 1 - row;
        const size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_bytes.data() + begin, m_ends[index] - begin);
    }

private:
    void EndRow(size_t start);

    // Oldest row first, so that a new row goes at the end.
    std::string m_bytes;
    std::vector<std::uint32_t> m_ends;
};
