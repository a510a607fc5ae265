#include "calc/expression_scanner.h"

#include <cstdint>
#include <vector>

wxString WithPlainSigns(const wxString& expression)
{
    wxString plain = expression;
    plain.Replace(wxString(wxUniChar(0x00D7)), "*");
    plain.Replace(wxString(wxUniChar(0x00F7)), "/");
    plain.Replace(wxString(wxUniChar(0x2212)), "-");
    // The en dash and the middle dot, which word processors put for a minus and a times.
    plain.Replace(wxString(wxUniChar(0x2013)), "-");
    plain.Replace(wxString(wxUniChar(0x00B7)), "*");
    for (const wxUniChar space : {wxUniChar(0x00A0), wxUniChar(0x2009), wxUniChar(0x202F)})
        plain.Replace(wxString(space), " ");
    return plain;
}

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\v' || c == '\f';
}

int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsForKeyword(const std::string& name)
{
    return name.size() == 3 && (name[0] | 0x20) == 'f' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'r';
}

// One past the comment that starts at `at`, or `at` when none starts there; the library's three kinds.
std::size_t CommentEnd(const std::string& text, std::size_t at)
{
    if (text[at] == '#' || text.compare(at, 2, "//") == 0)
    {
        const std::size_t lineEnd = text.find('\n', at);
        return lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    }
    if (text.compare(at, 2, "/*") == 0)
    {
        const std::size_t close = text.find("*/", at + 2);
        return close == std::string::npos ? text.size() : close + 2;
    }
    return at;
}

// One past the name that starts at `at`: letters, digits, underscores, and a point between them.
std::size_t NameEnd(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() &&
           (IsNameCharacter(text[end]) ||
            (text[end] == '.' && (end + 1 == text.size() || IsNameCharacter(text[end + 1])))))
        ++end;
    return end;
}

// One past the decimal number that starts at `at`, as far as the library reads it: digits and a
// point, then an exponent with an optional sign.
std::size_t DecimalNumberEnd(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    bool exponent = false;
    bool exponentDigits = false;
    bool exponentSign = false;
    while (end < text.size())
    {
        const char c = text[end];
        const char next = end + 1 < text.size() ? text[end + 1] : '\0';
        if (!exponent && (c == 'e' || c == 'E') && (next == '+' || next == '-' || IsDigit(next)))
            exponent = true;
        else if (exponent && (c == '+' || c == '-') && !exponentDigits && !exponentSign)
            exponentSign = true;
        else if (exponent && IsDigit(c))
            exponentDigits = true;
        else if (!exponent && (c == '.' || IsDigit(c)))
            ;
        else
            break;
        ++end;
    }
    return end;
}

// The 64 bits as the two's-complement integer they stand for, in brackets: the library reads
// every integer below 2^64 exactly.
std::string ExactValue(std::uint64_t bits)
{
    if (bits >> 63)
        return "(-" + std::to_string(~bits + 1) + ")";
    return "(" + std::to_string(bits) + ")";
}

// The value of the digit in a base of 2^bitsPerDigit; -1 for a character that is none.
int DigitValue(char c, int bitsPerDigit)
{
    const int digit = HexDigitValue(c);
    return digit < (1 << bitsPerDigit) ? digit : -1;
}

// A 0x, 0o or 0b number at `at`: its bits and where it ends; nothing when it is malformed.
struct PrefixedNumber
{
    std::uint64_t bits;
    std::size_t end;
};

std::optional<PrefixedNumber> ReadPrefixedNumber(const std::string& text, std::size_t at)
{
    const char prefix = text[at + 1] | 0x20;
    const int bitsPerDigit = prefix == 'x' ? 4 : prefix == 'o' ? 3 : 1;
    const std::size_t maxDigits = prefix == 'x' ? 16 : prefix == 'o' ? 22 : 64;
    std::uint64_t bits = 0;
    std::size_t digits = 0;
    std::size_t end = at + 2;
    for (; end < text.size(); ++end)
    {
        // An underscore between two digits only separates them.
        if (text[end] == '_' && digits > 0 && end + 1 < text.size() && DigitValue(text[end + 1], bitsPerDigit) >= 0)
            continue;
        const int digit = DigitValue(text[end], bitsPerDigit);
        if (digit < 0)
            break;
        if (digits == maxDigits || bits >> (64 - bitsPerDigit) != 0)
            return std::nullopt;
        bits = (bits << bitsPerDigit) | static_cast<std::uint64_t>(digit);
        ++digits;
    }
    // No digits, or a letter, another digit or a point run on: not a number a person meant.
    if (digits == 0 || (end < text.size() && (IsNameCharacter(text[end]) || text[end] == '.')))
        return std::nullopt;
    return PrefixedNumber{bits, end};
}

// True where a 0x, 0o or 0b number starts. "0o" only before an octal digit, since "0or 1" reads as "0 or 1".
bool IsPrefixedNumber(const std::string& text, std::size_t at)
{
    if (text[at] != '0' || at + 1 >= text.size())
        return false;
    const char prefix = text[at + 1] | 0x20;
    if (prefix == 'o')
        return at + 2 < text.size() && DigitValue(text[at + 2], 3) >= 0;
    return prefix == 'x' || prefix == 'b';
}

bool IsProgramBinaryDigits(const std::string& text, std::size_t at, std::size_t end)
{
    if (end - at != 64)
        return false;
    for (std::size_t i = at; i < end; ++i)
        if (text[i] != '0' && text[i] != '1')
            return false;
    return true;
}

std::uint64_t BinaryDigitsValue(const std::string& text, std::size_t at, std::size_t end)
{
    std::uint64_t bits = 0;
    for (std::size_t i = at; i < end; ++i)
        bits = (bits << 1) | static_cast<std::uint64_t>(text[i] - '0');
    return bits;
}

enum class Bracket
{
    Round,
    ForHeader,
    Square,
    Curly,
};
}

std::optional<std::string> TextForLibrary(const std::string& expression)
{
    std::string library;
    library.reserve(expression.size());
    std::vector<Bracket> open;
    bool afterFor = false;
    std::size_t at = 0;
    while (at < expression.size())
    {
        const char c = expression[at];
        const std::size_t commentEnd = CommentEnd(expression, at);
        if (commentEnd != at || IsBlank(c))
        {
            const std::size_t end = commentEnd != at ? commentEnd : at + 1;
            library.append(expression, at, end - at);
            at = end;
            continue;
        }
        const bool wasAfterFor = afterFor;
        afterFor = false;
        if (IsLetter(c) || c == '_')
        {
            const std::size_t end = NameEnd(expression, at);
            afterFor = IsForKeyword(expression.substr(at, end - at));
            library.append(expression, at, end - at);
            at = end;
        }
        else if (IsPrefixedNumber(expression, at))
        {
            const std::optional<PrefixedNumber> number = ReadPrefixedNumber(expression, at);
            if (!number)
                return std::nullopt;
            library += ExactValue(number->bits);
            at = number->end;
        }
        else if (IsDigit(c) || c == '.')
        {
            const std::size_t end = DecimalNumberEnd(expression, at);
            if (IsProgramBinaryDigits(expression, at, end))
                library += ExactValue(BinaryDigitsValue(expression, at, end));
            else
                library.append(expression, at, end - at);
            at = end;
        }
        else
        {
            if (c == '(')
                open.push_back(wasAfterFor ? Bracket::ForHeader : Bracket::Round);
            else if (c == '[')
                open.push_back(Bracket::Square);
            else if (c == '{')
                open.push_back(Bracket::Curly);
            else if ((c == ')' || c == ']' || c == '}') && !open.empty())
                open.pop_back();
            // Where the comma is the decimal separator, the semicolon separates a call's arguments.
            library += c == ';' && !open.empty() && open.back() == Bracket::Round ? ',' : c;
            ++at;
        }
    }
    return library;
}
