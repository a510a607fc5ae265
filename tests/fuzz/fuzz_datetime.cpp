// The Date-Time page without its window: two date texts read with the user's
// format, the five unit value texts, the difference split into the checked units,
// the shift both ways and the writing of the shifted date with the same format.
//
// Input lines: the date/time format, the first date, the second date, the check
// states as five characters ('1' checked, index order seconds to weeks), then the
// five unit value texts in index order (the last one keeps the rest).
#include "datetime/date_arith.h"
#include "tests/fuzz/fuzz_support.h"

#include <wx/datetime.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
const std::size_t kFieldCount = 4 + kUnitCount;

// The page reads a field this way; false where it shows the date error.
bool ReadDate(const wxString& text, const wxString& format, std::int64_t& seconds)
{
    // A fixed default date keeps every run of an input the same.
    const wxDateTime defaultDate(wxLongLong(1700000000000LL));
    wxDateTime date;
    wxString::const_iterator end;
    if (!IsUsableDateFormat(format) || !date.ParseFormat(text, format, defaultDate, &end))
        return false;
    seconds = SecondsFromMilliseconds(date.GetValue().GetValue());
    return true;
}

// The page writes a date this way; formats it cannot use give an empty text.
void WriteDate(std::int64_t seconds, const wxString& format)
{
    if (!IsUsableDateFormat(format))
        return;
    const wxDateTime date(wxLongLong(static_cast<wxLongLong_t>(seconds) * 1000));
    const wxString text = date.Format(format, wxDateTime::Local);
    (void)text;
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The plain-ASCII view of a unit value: blanks, an optional sign and digits only.
bool IsPlainDecimal(const wxString& text, long long& value)
{
    std::size_t pos = 0;
    while (pos < text.length() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.length() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t digits = pos;
    value = 0;
    for (; pos < text.length(); ++pos)
    {
        const wxUniChar c = text[pos];
        if (c < '0' || c > '9')
            return false;
        if (value < 1000000000000LL)
            value = value * 10 + (c - '0');
    }
    if (pos == digits)
        return false;
    if (negative)
        value = -value;
    return true;
}

void CheckUnitValue(const wxString& text, std::int32_t& value, bool& parsed)
{
    parsed = ParseUnitValue(text, value);
    long long plain = 0;
    const bool isPlain = IsPlainDecimal(text, plain);
    const bool inRange = plain >= std::numeric_limits<std::int32_t>::min() &&
                         plain <= std::numeric_limits<std::int32_t>::max();
    if (parsed && (!isPlain || value != plain))
        FuzzFailure("a unit value was read from a text that is not a whole number, or read wrongly", {text});
    if (!parsed && isPlain && inRange && text.IsAscii())
        FuzzFailure("a whole number in range was refused as a unit value", {text});
}

void CheckDifference(std::int64_t first, std::int64_t second, const UnitChecks& checked)
{
    const UnitTexts texts = SplitDifference(first, second, checked);
    const unsigned long long distance =
        first < second ? static_cast<unsigned long long>(second) - static_cast<unsigned long long>(first)
                       : static_cast<unsigned long long>(first) - static_cast<unsigned long long>(second);
    unsigned long long covered = 0;
    unsigned long long smallest = 0;
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        if (!checked[unit])
        {
            if (!texts[unit].empty())
                FuzzFailure("an unchecked unit received a value", {texts[unit]});
            continue;
        }
        unsigned long long whole = 0;
        if (!texts[unit].ToULongLong(&whole, 10))
            FuzzFailure("a unit received a text that is not a number", {texts[unit]});
        covered += whole * static_cast<unsigned long long>(kSecondsPerUnit[unit]);
        smallest = static_cast<unsigned long long>(kSecondsPerUnit[unit]);
    }
    if (smallest != 0 && (covered > distance || distance - covered >= smallest))
        FuzzFailure("the units do not add up to the difference");
}

void CheckShift(std::int64_t count, std::int64_t span, int direction, const wxString& format)
{
    const std::int64_t zoneOffset = wxDateTime::TimeZone(wxDateTime::Local).GetOffset();
    std::int64_t shifted = 0;
    if (!ShiftSeconds(count, span, direction, zoneOffset, shifted))
        return;
    if (shifted < kFirstWallSecond - zoneOffset || shifted > kLastWallSecond - zoneOffset)
        FuzzFailure("a shift left the years the page writes");
    WriteDate(shifted, format);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Local time is UTC, so that an input behaves the same on every machine.
    setenv("TZ", "UTC", 1);
    StartToolkitForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, kFieldCount);
    fields.resize(kFieldCount);
    const wxString format = TextWithoutNul(fields[0]);

    UnitChecks checked{};
    for (int unit = 0; unit < kUnitCount; ++unit)
        checked[unit] = unit < static_cast<int>(fields[3].size()) && fields[3][unit] == '1';

    std::int64_t span = 0;
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        std::int32_t value = 0;
        bool parsed = false;
        CheckUnitValue(TextWithoutNul(fields[4 + unit]), value, parsed);
        if (checked[unit] && parsed)
            span += value * kSecondsPerUnit[unit];
    }

    std::int64_t first = 0;
    std::int64_t second = 0;
    const bool firstRead = ReadDate(TextWithoutNul(fields[1]), format, first);
    const bool secondRead = ReadDate(TextWithoutNul(fields[2]), format, second);
    if (firstRead && secondRead)
        CheckDifference(first, second, checked);
    if (firstRead)
        CheckShift(first, span, -1, format);
    if (secondRead)
        CheckShift(second, span, 1, format);
    return 0;
}
