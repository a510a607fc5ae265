#include "calc/history_text.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>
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
    if (std::memchr(begin, '\\', end - begin))
        return false;
    // Eight bytes at a time: a long history has millions.
    std::uint64_t bits = 0;
    const char* c = begin;
    for (; end - c >= 8; c += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, c, sizeof word);
        bits |= word;
    }
    for (; c != end; ++c)
        bits |= static_cast<unsigned char>(*c);
    return (bits & 0x8080808080808080u) == 0;
}

size_t CountLineFeeds(const std::string& text)
{
    size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (const void* lineFeed = std::memchr(at, '\n', end - at))
    {
        ++count;
        at = static_cast<const char*>(lineFeed) + 1;
    }
    return count;
}

// A line of the file without its end: the expression up to the tab, the result after it.
struct FileLine
{
    size_t start;
    // The line's end when it has no tab.
    size_t tab;
    size_t end;
    size_t ResultStart() const { return std::min(tab + 1, end); }
};

// The line from start up to lineEnd, its line feed or the text's end.
FileLine LineAt(const char* text, size_t start, size_t lineEnd)
{
    // A line end of CR LF, as an editor may leave it; a CR of the texts is escaped.
    if (lineEnd > start && text[lineEnd - 1] == '\r')
        --lineEnd;
    const void* tab = std::memchr(text + start, '\t', lineEnd - start);
    return {start, tab ? static_cast<size_t>(static_cast<const char*>(tab) - text) : lineEnd, lineEnd};
}
}

// The lines are read from the last, the oldest entry, so that each goes on top of those before.
HistoryEntries ParseHistoryEntries(const std::string& text)
{
    const char* const data = text.data();
    // Where each line ends (the next starts after it), and how long the texts are together, so
    // that nothing grows while it is filled: each copy of a growing buffer is memory touched anew.
    std::vector<size_t> lineEnds;
    lineEnds.reserve(CountLineFeeds(text) + 1);
    size_t expressionBytes = 0;
    size_t resultBytes = 0;
    for (size_t start = 0; start < text.size();)
    {
        const void* lineFeed = std::memchr(data + start, '\n', text.size() - start);
        const size_t lineEnd = lineFeed ? static_cast<const char*>(lineFeed) - data : text.size();
        const FileLine line = LineAt(data, start, lineEnd);
        // Undoing escapes makes no text longer, except for bytes that are not UTF-8.
        expressionBytes += line.tab - line.start;
        resultBytes += line.end - line.ResultStart();
        lineEnds.push_back(lineEnd);
        start = lineEnd + 1;
    }
    HistoryEntries history;
    history.Reserve(lineEnds.size(), expressionBytes, resultBytes);
    // A file of plain lines, as a calculator writes it, is looked through once instead of line by line.
    const bool plainFile = IsPlain(data, data + text.size());
    std::string expression;
    std::string result;
    for (size_t index = lineEnds.size(); index-- > 0;)
    {
        const FileLine line = LineAt(data, index == 0 ? 0 : lineEnds[index - 1] + 1, lineEnds[index]);
        if (line.end == line.start)
            continue;
        const size_t resultStart = line.ResultStart();
        if (plainFile || IsPlain(data + line.start, data + line.end))
        {
            history.PushTopUtf8(std::string_view(data + resultStart, line.end - resultStart),
                                std::string_view(data + line.start, line.tab - line.start));
            continue;
        }
        Unescape(data, line.start, line.tab, &expression);
        Unescape(data, resultStart, line.end, &result);
        history.PushTopUtf8(result, expression);
    }
    return history;
}

std::vector<HistoryEntry> ParseHistoryFile(const std::string& text)
{
    return ParseHistoryEntries(text).ToVector();
}
