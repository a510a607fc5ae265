// The Date-Time page without its window: two date texts read with the user's
// format, the seven unit value texts, the difference split into the checked units,
// the shift both ways and the writing of the shifted date with the same format.
//
// Input lines: the date/time format, the first date, the second date, the check
// states as seven characters ('1' checked, index order seconds to years) and an
// optional eighth naming the time zone ('B' Berlin, 'S' Sydney, 'C' Santiago,
// anything else UTC), then the seven unit value texts in index order (the last one
// keeps the rest).
#include "datetime/date_arith.h"
#include "tests/fuzz/fuzz_support.h"

#include <wx/datetime.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace
{
const std::size_t kFieldCount = 4 + kUnitCount;

const char* ZoneNamed(const std::string& checks)
{
    const char which = checks.size() > kUnitCount ? checks[kUnitCount] : 'U';
    return which == 'B' ? "Europe/Berlin" : which == 'S' ? "Australia/Sydney" : which == 'C' ? "America/Santiago"
                                                                                          : "UTC";
}

// The page reads a field this way; false where it shows the date error.
bool ReadField(const wxString& text, const wxString& format, WallTime& date)
{
    // A fixed default date keeps every run of an input the same.
    const wxDateTime defaultDate(wxLongLong(1700000000000LL));
    if (!ReadDate(text, format, defaultDate, date))
        return false;
    if (!IsWithinTheYears(date) || date.second > 59)
        FuzzFailure("a date outside the years 1 to 9999 or with a second past 59 was read", {text, format});
    return true;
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

// The difference in the checked units, shifted onto the earlier date, does not pass the later one, and
// reaches it exactly when seconds are checked; where each count fits a unit field.
void CheckDifference(const WallTime& first, const WallTime& second, const UnitChecks& checked)
{
    const UnitTexts texts = SplitDifference(first, second, checked);
    UnitValues span{};
    bool fits = true;
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        if (!checked[unit])
        {
            if (!texts[unit].empty())
                FuzzFailure("an unchecked unit received a value", {texts[unit]});
            continue;
        }
        wxLongLong_t count = 0;
        if (!texts[unit].ToLongLong(&count, 10) || count < 0)
            FuzzFailure("a unit received a text that is not a count", {texts[unit]});
        fits = fits && ParseUnitValue(texts[unit], span[unit]);
    }
    if (!fits)
        return;
    const bool inOrder = LocalInstant(first) <= LocalInstant(second);
    const WallTime& earlier = inOrder ? first : second;
    const std::int64_t later = LocalInstant(inOrder ? second : first);
    WallTime reached{};
    if (!ShiftedDate(earlier, span, 1, reached))
        FuzzFailure("the earlier date shifted by the difference left the years 1 to 9999");
    const std::int64_t end = LocalInstant(reached);
    if (end > later || (checked[kSecondsUnit] && end != later))
        FuzzFailure("the earlier date shifted by the difference is not the later one");
}

void CheckShift(const WallTime& date, const UnitValues& span, int direction, const wxString& format)
{
    WallTime shifted{};
    if (!ShiftedDate(date, span, direction, shifted))
        return;
    if (!IsWithinTheYears(shifted))
        FuzzFailure("a shift left the years the page writes");
    const wxString text = DateText(shifted, format);
    (void)text;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkitForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, kFieldCount);
    fields.resize(kFieldCount);
    const wxString format = TextWithoutNul(fields[0]);

    // Local time is named by the input, so that an input behaves the same on every machine.
    setenv("TZ", ZoneNamed(fields[3]), 1);
    tzset();

    UnitChecks checked{};
    for (int unit = 0; unit < kUnitCount; ++unit)
        checked[unit] = unit < static_cast<int>(fields[3].size()) && fields[3][unit] == '1';

    UnitValues span{};
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        std::int32_t value = 0;
        bool parsed = false;
        CheckUnitValue(TextWithoutNul(fields[4 + unit]), value, parsed);
        if (checked[unit] && parsed)
            span[unit] = value;
    }

    WallTime first{};
    WallTime second{};
    const bool firstRead = ReadField(TextWithoutNul(fields[1]), format, first);
    const bool secondRead = ReadField(TextWithoutNul(fields[2]), format, second);
    if (firstRead && secondRead)
        CheckDifference(first, second, checked);
    if (firstRead)
        CheckShift(first, span, -1, format);
    if (secondRead)
        CheckShift(second, span, 1, format);
    return 0;
}
