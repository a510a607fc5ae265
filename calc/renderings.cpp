/*
 * Turns a number into the texts shown for it, and a history into its rows. The hexadecimal and
 * binary texts both take their bits from ToUInt64, so they cannot disagree. A format from the
 * caller goes through a check before it reaches a printf-style formatter, and a default takes its
 * place if it fails. A whole history is formatted row by row only when its format is unusual;
 * otherwise the rows are joined from UTF-8 pieces.
 */
#include "calc/renderings.h"

#include "calc/format_check.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
// Powers of two are exact in a long double, so the range checks have no rounding at their edges.
const long double kTwoPow63 = 9223372036854775808.0L;
const long double kTwoPow64 = 18446744073709551616.0L;
const std::uint64_t kSignBit = 0x8000000000000000ULL;
}

std::uint64_t ToUInt64(long double value)
{
    // Must come first: a NaN fails every comparison below and would reach a cast that is undefined
    // for it.
    if (std::isnan(value) || value <= -kTwoPow63)
        return kSignBit;
    if (value >= kTwoPow64)
        return 0;
    if (value >= kTwoPow63)
        return static_cast<std::uint64_t>(value);
    // By way of the signed type, as casting a negative number straight to unsigned is undefined:
    // -1.5 becomes -1, then 0xFFFFFFFFFFFFFFFF.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

wxString HexText(long double value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(ToUInt64(value)));
    return text;
}

wxString BinaryDigits(long double value)
{
    const std::uint64_t bits = ToUInt64(value);
    wxString digits;
    digits.reserve(64);
    for (int bit = 63; bit >= 0; --bit)
        digits += ((bits >> bit) & 1) ? '1' : '0';
    return digits;
}

wxString DecimalText(long double value, const wxString& outputFormat)
{
    wxString format = IsSafeOutputFormat(outputFormat) ? outputFormat : wxString(kDefaultOutputFormat);
    // The C library writes the sign of a NaN, which tells the user nothing.
    if (std::isnan(value))
        value = std::copysign(std::numeric_limits<long double>::quiet_NaN(), 1.0L);
    // %a and %A show the binary digits of the value as they did when values were doubles.
    const size_t conversion = OutputConversionAt(format);
    // A format without a conversion has no place for the L, so it goes the double way too.
    const bool asDouble = conversion == wxString::npos || format[conversion] == 'a' || format[conversion] == 'A';
    // The length modifier stands right before the conversion letter: "%.5g" becomes "%.5Lg", which
    // matches the long double passed.
    if (!asDouble)
        format.insert(conversion, 'L');
    wxString text = asDouble ? wxString::Format(format, static_cast<double>(value)) : wxString::Format(format, value);
    text.Replace(",", ".");
    return text;
}

namespace
{
wxString UsableHistoryFormat(const wxString& historyFormat)
{
    return IsSafeHistoryFormat(historyFormat) ? historyFormat : wxString(kDefaultHistoryFormat);
}

// The literal texts around the conversions of a format whose conversions are all a bare "%s";
// false for any other format.
bool SplitPlainFormat(const wxString& format, std::vector<wxString>* literals)
{
    // Starts with one literal, and each "%s" opens the next, so there is one more literal than
    // conversions: "%s = %s" gives "", " = " and "".
    literals->assign(1, wxString());
    for (auto it = format.begin(); it != format.end(); ++it)
    {
        if (*it != '%')
        {
            literals->back() += *it;
            continue;
        }
        if (++it == format.end())
            return false;
        if (*it == '%')
            literals->back() += '%';
        else if (*it == 's')
            literals->emplace_back();
        else
            return false;
    }
    // Three literals mean two conversions, as many as a row has texts.
    return literals->size() <= 3;
}
}

wxString HistoryRowText(const wxString& historyFormat, const wxString& expression, const wxString& resultText)
{
    return wxString::Format(UsableHistoryFormat(historyFormat), expression, resultText);
}

RowTexts HistoryRowTexts(const wxString& historyFormat, const HistoryEntries& history)
{
    const wxString format = UsableHistoryFormat(historyFormat);
    RowTexts rows;
    std::vector<wxString> literals;
    if (!SplitPlainFormat(format, &literals))
    {
        rows.Reserve(history.size(), 0);
        // From the last entry to the first, since each row goes on top of those before; the rows
        // end up in the history's order.
        for (size_t index = history.size(); index-- > 0;)
            rows.PushTop(wxString::Format(format, history.Expression(index), history.Result(index)));
        return rows;
    }
    // The usual formats join the texts' bytes directly: formatting each of many rows takes most of
    // a long history's start.
    std::vector<std::string> literalBytes;
    size_t bytes = 0;
    for (const wxString& literal : literals)
    {
        literalBytes.push_back(literal.utf8_string());
        bytes += literalBytes.back().size() * history.size();
    }
    // Both texts are counted even if the format shows only one, so the reserve may be too large
    // but not too small.
    for (size_t index = 0; index < history.size(); ++index)
        bytes += history.ExpressionUtf8(index).size() + history.ResultUtf8(index).size();
    rows.Reserve(history.size(), bytes);
    // Literals take the even places and the texts the odd ones between them. The views point into
    // literalBytes, which must not grow from here on.
    std::string_view parts[5];
    for (size_t part = 0; part < literalBytes.size(); ++part)
        parts[2 * part] = literalBytes[part];
    // Two conversions give 5 parts, one gives 3, none gives the literal alone.
    const size_t count = 2 * literalBytes.size() - 1;
    for (size_t index = history.size(); index-- > 0;)
    {
        if (count > 1)
            parts[1] = history.ExpressionUtf8(index);
        if (count > 3)
            parts[3] = history.ResultUtf8(index);
        rows.PushTopUtf8(parts, count);
    }
    return rows;
}
