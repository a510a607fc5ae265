#include "calc/history_file.h"

#include "calc/utf8.h"

#include <algorithm>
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

// The lines are read from the last, the oldest entry, so that each goes on top of those before.
HistoryEntries ParseHistoryEntries(const std::string& text)
{
    HistoryEntries history;
    history.Reserve(std::count(text.begin(), text.end(), '\n') + 1, 0, 0);
    std::string expression;
    std::string result;
    size_t end = text.size();
    for (;;)
    {
        size_t start = end;
        while (start > 0 && text[start - 1] != '\n')
            --start;
        // A line end of CR LF, as an editor may leave it; a CR of the texts is escaped.
        size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r')
            --lineEnd;
        if (lineEnd > start)
        {
            const size_t tab = std::find(text.begin() + start, text.begin() + lineEnd, '\t') - text.begin();
            Unescape(text.data(), start, tab, &expression);
            Unescape(text.data(), tab < lineEnd ? tab + 1 : lineEnd, lineEnd, &result);
            history.PushTopUtf8(result, expression);
        }
        if (start == 0)
            break;
        end = start - 1;
    }
    return history;
}

std::vector<HistoryEntry> ParseHistoryFile(const std::string& text)
{
    return ParseHistoryEntries(text).ToVector();
}
