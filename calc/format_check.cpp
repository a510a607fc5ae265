#include "calc/format_check.h"

#include <wx/intl.h>
#include <wx/wxcrt.h>

const char* const kDefaultOutputFormat = "%.02f";
const char* const kDefaultHistoryFormat = "%s = %s";

namespace
{
// Longer widths and precisions would let one format ask for megabytes of output.
const int kMaxDigits = 3;

bool SkipDigits(const wxString& format, size_t& pos)
{
    int digits = 0;
    while (pos < format.length() && wxIsdigit(format[pos]))
    {
        ++pos;
        ++digits;
    }
    return digits <= kMaxDigits;
}

// Checks every conversion of the format: each must use one of the flags and end in
// one of the conversions given, and there may be no more than maxConversions. The
// position of the last conversion character goes into lastConversion when one is given.
bool HasOnlyConversions(const wxString& format, const wxString& flags, const wxString& conversions,
                        int maxConversions, size_t* lastConversion = nullptr)
{
    int found = 0;
    for (size_t pos = 0; pos < format.length(); ++pos)
    {
        if (format[pos] != '%')
            continue;
        ++pos;
        if (pos < format.length() && format[pos] == '%')
            continue;
        while (pos < format.length() && flags.Find(format[pos]) != wxNOT_FOUND)
            ++pos;
        // A leading zero of the width is the zero flag, which only some conversions take.
        if (pos < format.length() && format[pos] == '0')
            return false;
        if (!SkipDigits(format, pos))
            return false;
        if (pos < format.length() && format[pos] == '.')
        {
            ++pos;
            if (!SkipDigits(format, pos))
                return false;
        }
        if (pos >= format.length() || conversions.Find(format[pos]) == wxNOT_FOUND)
            return false;
        if (++found > maxConversions)
            return false;
        if (lastConversion)
            *lastConversion = pos;
    }
    return true;
}
}

bool IsSafeOutputFormat(const wxString& format)
{
    return HasOnlyConversions(format, "-+ #0", "eEfFgGaA", 1);
}

bool IsSafeHistoryFormat(const wxString& format)
{
    return HasOnlyConversions(format, "-", "s", 2);
}

wxString FormatRefusal(const wxString& outputFormat, const wxString& historyFormat)
{
    wxString refusal;
    if (!IsSafeOutputFormat(outputFormat))
        refusal = wxString::Format(_("The output format \"%s\" can not be used: it may hold at most one "
                                     "conversion, of type e, f, g or a, without a length such as l and with at "
                                     "most three digits of width and of precision."),
                                   outputFormat);
    if (!IsSafeHistoryFormat(historyFormat))
    {
        if (!refusal.empty())
            refusal += "\n\n";
        refusal += wxString::Format(_("The history format \"%s\" can not be used: it may hold at most two "
                                      "conversions, both of type s (the expression, then the result), with at "
                                      "most three digits of width and of precision."),
                                    historyFormat);
    }
    return refusal;
}

size_t OutputConversionAt(const wxString& format)
{
    size_t conversion = wxString::npos;
    return HasOnlyConversions(format, "-+ #0", "eEfFgGaA", 1, &conversion) ? conversion : wxString::npos;
}
