#include "calc/history_file.h"

#include <algorithm>

namespace
{
const char32_t kReplacementCharacter = 0xFFFD;

bool IsEncodable(char32_t c)
{
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

void AppendUtf8(char32_t c, std::string* out)
{
    if (!IsEncodable(c))
        c = kReplacementCharacter;
    if (c < 0x80)
    {
        out->push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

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

// One character from UTF-8 at *at, which it passes; a byte that starts no valid
// sequence is passed alone and reads as U+FFFD.
char32_t DecodeUtf8(const char* text, size_t end, size_t* at)
{
    const unsigned char lead = static_cast<unsigned char>(text[*at]);
    ++*at;
    if (lead < 0x80)
        return lead;
    size_t extra;
    char32_t c;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        extra = 1;
        c = lead & 0x1F;
        least = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        extra = 2;
        c = lead & 0x0F;
        least = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        extra = 3;
        c = lead & 0x07;
        least = 0x10000;
    }
    else
    {
        return kReplacementCharacter;
    }
    if (end - *at < extra)
        return kReplacementCharacter;
    for (size_t i = 0; i < extra; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[*at + i]);
        if ((next & 0xC0) != 0x80)
            return kReplacementCharacter;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || !IsEncodable(c))
        return kReplacementCharacter;
    *at += extra;
    return c;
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
