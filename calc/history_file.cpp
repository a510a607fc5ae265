#include "calc/history_file.h"

#include "calc/utf8.h"

#include <algorithm>

namespace
{
// The characters are read straight from the string's wide buffer: iterating a wxString
// converts each one. Where wchar_t holds UTF-16, a surrogate pair is one character.
void AppendEscaped(const wxString& text, std::string* out)
{
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        char32_t c = static_cast<char32_t>(chars[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(chars[++i]) - 0xDC00);
        switch (c)
        {
        case U'\\':
            *out += "\\\\";
            break;
        case U'\t':
            *out += "\\t";
            break;
        case U'\n':
            *out += "\\n";
            break;
        case U'\r':
            *out += "\\r";
            break;
        default:
            AppendUtf8(c, out);
        }
    }
}

void AppendWide(char32_t c, std::wstring* out)
{
    if (sizeof(wchar_t) == 2 && c >= 0x10000)
    {
        out->push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
        out->push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        return;
    }
    out->push_back(static_cast<wchar_t>(c));
}

// The text of one field, from begin up to end, with its escapes undone.
wxString Unescape(const std::string& text, size_t begin, size_t end)
{
    std::wstring field;
    field.reserve(end - begin);
    for (size_t at = begin; at < end;)
    {
        char32_t c = DecodeUtf8(text.data(), end, &at);
        if (c == U'\\')
        {
            if (at == end)
                break;
            c = DecodeUtf8(text.data(), end, &at);
            if (c == U't')
                c = U'\t';
            else if (c == U'n')
                c = U'\n';
            else if (c == U'r')
                c = U'\r';
        }
        AppendWide(c, &field);
    }
    return wxString(field);
}
}

std::string HistoryFileText(const std::vector<HistoryEntry>& history)
{
    std::string text;
    size_t size = 0;
    for (const HistoryEntry& entry : history)
        size += entry.first.length() + entry.second.length() + 2;
    text.reserve(size);
    for (const HistoryEntry& entry : history)
    {
        AppendEscaped(entry.second, &text);
        text += '\t';
        AppendEscaped(entry.first, &text);
        text += '\n';
    }
    return text;
}

std::vector<HistoryEntry> ParseHistoryFile(const std::string& text)
{
    std::vector<HistoryEntry> history;
    // Growing the vector would copy every entry so far: the toolkit's strings are not moved (wx 3.2.2).
    history.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t next = end + 1;
        // A line end of CR LF, as an editor may leave it; a CR of the texts is escaped.
        if (end > start && text[end - 1] == '\r')
            --end;
        if (end > start)
        {
            const size_t tab = std::find(text.begin() + start, text.begin() + end, '\t') - text.begin();
            history.emplace_back(Unescape(text, tab < end ? tab + 1 : end, end), Unescape(text, start, tab));
        }
        start = next;
    }
    return history;
}
