#include "calc/history_file.h"

#include "calc/utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
void AppendEscaped(std::string_view text, std::string* out)
{
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char* escape;
        switch (text[i])
        {
        case '\\':
            escape = "\\\\";
            break;
        case '\t':
            escape = "\\t";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        default:
            continue;
        }
        out->append(text.data() + plain, i - plain);
        out->append(escape, 2);
        plain = i + 1;
    }
    out->append(text.data() + plain, text.size() - plain);
}

// The text of one field, from begin up to end, with its escapes undone, as UTF-8.
void Unescape(const char* text, size_t begin, size_t end, std::string* field)
{
    field->clear();
    for (size_t at = begin; at < end;)
    {
        // Runs of plain ASCII, most of a calculator's texts, are copied in one go.
        size_t plain = at;
        while (plain < end && static_cast<unsigned char>(text[plain]) < 0x80 && text[plain] != '\\')
            ++plain;
        field->append(text + at, plain - at);
        at = plain;
        if (at == end)
            break;
        char32_t c = DecodeUtf8(text, end, &at);
        if (c == U'\\')
        {
            if (at == end)
                break;
            c = DecodeUtf8(text, end, &at);
            if (c == U't')
                c = U'\t';
            else if (c == U'n')
                c = U'\n';
            else if (c == U'r')
                c = U'\r';
        }
        AppendUtf8(c, field);
    }
}
}

std::string HistoryFileText(const HistoryEntries& history)
{
    size_t size = 0;
    for (size_t index = 0; index < history.size(); ++index)
        size += history.ExpressionUtf8(index).size() + history.ResultUtf8(index).size() + 2;
    std::string text;
    text.reserve(size);
    for (size_t index = 0; index < history.size(); ++index)
    {
        AppendEscaped(history.ExpressionUtf8(index), &text);
        text += '\t';
        AppendEscaped(history.ResultUtf8(index), &text);
        text += '\n';
    }
    return text;
}

std::string HistoryFileText(const std::vector<HistoryEntry>& history)
{
    return HistoryFileText(HistoryEntries(history));
}

namespace
{
// ASCII without a backslash: the text as it stands, which most lines of a calculator are.
bool IsPlain(const char* begin, const char* end)
{
    unsigned char bits = 0;
    bool backslash = false;
    for (const char* c = begin; c != end; ++c)
    {
        bits |= static_cast<unsigned char>(*c);
        backslash |= *c == '\\';
    }
    return bits < 0x80 && !backslash;
}
}

// The lines are read from the last, the oldest entry, so that each goes on top of those before.
HistoryEntries ParseHistoryEntries(const std::string& text)
{
    std::vector<size_t> lineStarts;
    for (size_t start = 0; start < text.size();)
    {
        lineStarts.push_back(start);
        const void* end = std::memchr(text.data() + start, '\n', text.size() - start);
        start = end ? static_cast<const char*>(end) - text.data() + 1 : text.size();
    }
    HistoryEntries history;
    history.Reserve(lineStarts.size(), 0, 0);
    std::string expression;
    std::string result;
    size_t end = text.size();
    for (size_t line = lineStarts.size(); line-- > 0;)
    {
        const size_t start = lineStarts[line];
        size_t lineEnd = end;
        end = start == 0 ? 0 : start - 1;
        if (lineEnd > start && text[lineEnd - 1] == '\n')
            --lineEnd;
        // A line end of CR LF, as an editor may leave it; a CR of the texts is escaped.
        if (lineEnd > start && text[lineEnd - 1] == '\r')
            --lineEnd;
        if (lineEnd == start)
            continue;
        const char* const data = text.data();
        const char* const tabAt = static_cast<const char*>(std::memchr(data + start, '\t', lineEnd - start));
        const size_t tab = tabAt ? tabAt - data : lineEnd;
        const size_t resultStart = tab < lineEnd ? tab + 1 : lineEnd;
        if (IsPlain(data + start, data + lineEnd))
        {
            history.PushTopUtf8(std::string_view(data + resultStart, lineEnd - resultStart),
                                std::string_view(data + start, tab - start));
            continue;
        }
        Unescape(data, start, tab, &expression);
        Unescape(data, resultStart, lineEnd, &result);
        history.PushTopUtf8(result, expression);
    }
    return history;
}

std::vector<HistoryEntry> ParseHistoryFile(const std::string& text)
{
    return ParseHistoryEntries(text).ToVector();
}
