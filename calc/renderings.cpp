#include "calc/renderings.h"

#include "calc/format_check.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
const double kTwoPow63 = 9223372036854775808.0;
const double kTwoPow64 = 18446744073709551616.0;
const std::uint64_t kSignBit = 0x8000000000000000ULL;
}

std::uint64_t ToUInt64(double value)
{
    if (std::isnan(value) || value <= -kTwoPow63)
        return kSignBit;
    if (value >= kTwoPow64)
        return 0;
    if (value >= kTwoPow63)
        return static_cast<std::uint64_t>(value);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

wxString HexText(double value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(ToUInt64(value)));
    return text;
}

wxString BinaryDigits(double value)
{
    const std::uint64_t bits = ToUInt64(value);
    wxString digits;
    digits.reserve(64);
    for (int bit = 63; bit >= 0; --bit)
        digits += ((bits >> bit) & 1) ? '1' : '0';
    return digits;
}

wxString DecimalText(double value, const wxString& outputFormat)
{
    const wxString& format = IsSafeOutputFormat(outputFormat) ? outputFormat : wxString(kDefaultOutputFormat);
    wxString text = wxString::Format(format, value);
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
    return literals->size() <= 3;
}
}

wxString HistoryRowText(const wxString& historyFormat, const wxString& expression, const wxString& resultText)
{
    return wxString::Format(UsableHistoryFormat(historyFormat), expression, resultText);
}

wxArrayString HistoryRowTexts(const wxString& historyFormat, const std::vector<HistoryEntry>& history)
{
    const wxString format = UsableHistoryFormat(historyFormat);
    wxArrayString rows;
    rows.reserve(history.size());
    std::vector<wxString> literals;
    if (!SplitPlainFormat(format, &literals))
    {
        for (const HistoryEntry& entry : history)
            rows.push_back(wxString::Format(format, entry.second, entry.first));
        return rows;
    }
    // The usual formats are joined directly: formatting each of many rows takes most of a long history's start.
    for (const HistoryEntry& entry : history)
    {
        wxString row = literals[0];
        if (literals.size() > 1)
            row += entry.second + literals[1];
        if (literals.size() > 2)
            row += entry.first + literals[2];
        rows.push_back(row);
    }
    return rows;
}
