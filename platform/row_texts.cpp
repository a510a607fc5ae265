#include "platform/row_texts.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// The text's characters as UTF-8, from UTF-32 or, where wchar_t has 16 bits, UTF-16; a
// surrogate without its pair becomes U+FFFD.
void AppendTextUtf8(std::string& out, const wxString& text)
{
    const wchar_t* units = text.wc_str();
    const size_t count = text.length();
    // Most texts of a calculator are ASCII, copied in one go.
    if (std::all_of(units, units + count, [](wchar_t unit) { return static_cast<std::make_unsigned_t<wchar_t>>(unit) < 0x80; }))
    {
        const size_t start = out.size();
        out.resize(start + count);
        std::copy(units, units + count, &out[start]);
        return;
    }
    for (size_t i = 0; i < count; ++i)
    {
        char32_t code = static_cast<char32_t>(units[i]);
        if (sizeof(wchar_t) == 2 && code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(units[++i]) - 0xDC00);
        AppendUtf8(code, &out);
    }
}
}

void RowTexts::Reserve(size_t rows, size_t bytes)
{
    m_ends.reserve(m_ends.size() + rows);
    m_bytes.reserve(m_bytes.size() + bytes);
}

void RowTexts::PushTop(const wxString& row)
{
    const size_t start = m_bytes.size();
    AppendTextUtf8(m_bytes, row);
    EndRow(start);
}

void RowTexts::PushTopUtf8(std::string_view row)
{
    const size_t start = m_bytes.size();
    m_bytes.append(row.data(), row.size());
    EndRow(start);
}

void RowTexts::PushTopUtf8(const std::string_view* parts, size_t count)
{
    size_t size = 0;
    for (size_t part = 0; part < count; ++part)
        size += parts[part].size();
    const size_t start = m_bytes.size();
    // Grown once and copied into: an append per part is a library call each, five a row of a long history.
    m_bytes.resize(start + size);
    char* out = &m_bytes[start];
    for (size_t part = 0; part < count; ++part)
    {
        if (parts[part].empty())
            continue;
        std::memcpy(out, parts[part].data(), parts[part].size());
        out += parts[part].size();
    }
    EndRow(start);
}

void RowTexts::EndRow(size_t start)
{
    if (m_bytes.size() > std::numeric_limits<std::uint32_t>::max())
        m_bytes.resize(start);
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
}

void RowTexts::Clear()
{
    // Gives the memory back: a cleared list may have held a long history.
    std::string().swap(m_bytes);
    std::vector<std::uint32_t>().swap(m_ends);
}

wxString RowTexts::Text(size_t row) const
{
    const std::string_view bytes = Utf8(row);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}
