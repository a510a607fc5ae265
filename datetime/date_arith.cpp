#include "datetime/date_arith.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;

WallTime FieldsOf(const wxDateTime& date, const wxDateTime::TimeZone& zone)
{
    const wxDateTime::Tm tm = date.GetTm(zone);
    return WallTime{tm.year, tm.mon + 1, tm.mday, tm.hour, tm.min, tm.sec};
}

// The toolkit's date for the local wall time, as the toolkit converts it.
wxDateTime ToolkitDate(const WallTime& time)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.day), static_cast<wxDateTime::Month>(time.month - 1),
                      static_cast<int>(time.year), static_cast<wxDateTime::wxDateTime_t>(time.hour),
                      static_cast<wxDateTime::wxDateTime_t>(time.minute),
                      static_cast<wxDateTime::wxDateTime_t>(time.second));
}

std::int64_t SecondOf(const wxDateTime& date)
{
    const wxLongLong_t milliseconds = date.GetValue().GetValue();
    return milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
}

// The wall time of a date that the toolkit read: the fields that give its instant back. The toolkit reads the
// years 1970 to 2037 with the C library's local time and the others at the zone's standard offset as it
// found it first, but shows only the instants from 1970 to 2038 in the C library's local time (wx 3.2):
// near those years, and after a change of TZ, the fields it shows may be an hour or more off those it read.
WallTime ReadFields(const wxDateTime& date)
{
    const std::int64_t instant = SecondOf(date);
    const WallTime candidates[] = {
        LocalWallTime(instant),
        FieldsOf(date, wxDateTime::Local),
        FieldsOf(date, wxDateTime::TimeZone::Make(wxDateTime::TimeZone(wxDateTime::Local).GetOffset())),
    };
    for (const WallTime& candidate : candidates)
        if (SecondOf(ToolkitDate(candidate)) == instant)
            return candidate;
    return candidates[1];
}

// The toolkit takes the seconds 60 and 61 and moves the date on by them; read as milliseconds, which it
// keeps as typed, they show. Not read again: a format that reads milliseconds itself, and seconds wider
// than the three digits that milliseconds hold.
bool HasSecondPast59(const wxString& text, const wxString& format, const wxDateTime& defaultDate)
{
    wxString secondsAsMilliseconds;
    bool hasSeconds = false;
    for (wxString::const_iterator it = format.begin(); it != format.end(); ++it)
    {
        secondsAsMilliseconds += *it;
        if (*it != '%')
            continue;
        wxString width;
        for (++it; it != format.end() && *it >= '0' && *it <= '9'; ++it)
            width += *it;
        if (it == format.end() || *it == 'l')
            return false;
        if (*it != 'S')
            secondsAsMilliseconds += width + *it;
        else if (width.length() > 1 || width > "3")
            return false;
        else
        {
            secondsAsMilliseconds += (width.empty() ? wxString("2") : width) + "l";
            hasSeconds = true;
        }
    }
    wxDateTime date;
    wxString::const_iterator end;
    if (!hasSeconds || !date.ParseFormat(text, secondsAsMilliseconds, defaultDate, &end))
        return false;
    const wxLongLong_t milliseconds = date.GetValue().GetValue() % 1000;
    return (milliseconds + 1000) % 1000 > 59;
}

wxString CountText(std::int64_t count)
{
    return wxString::Format("%lld", static_cast<long long>(count));
}

using CalendarStep = WallTime (*)(const WallTime&, std::int64_t);

// The largest count that the step can be taken from the start without passing the end; the estimate is
// at most one off.
std::int64_t CountThatFits(const WallTime& start, CalendarStep step, std::int64_t estimate, std::int64_t end)
{
    std::int64_t count = std::max<std::int64_t>(estimate, 0);
    while (count > 0 && LocalInstant(step(start, count)) > end)
        --count;
    while (LocalInstant(step(start, count + 1)) <= end)
        ++count;
    return count;
}

WallTime AddYears(const WallTime& time, std::int64_t years)
{
    return AddMonths(time, years * kMonthsPerYear);
}

WallTime AddWeeks(const WallTime& time, std::int64_t weeks)
{
    return AddDays(time, weeks * kDaysPerWeek);
}

std::int64_t MonthsBetween(const WallTime& from, const WallTime& to)
{
    return (to.year - from.year) * kMonthsPerYear + to.month - from.month;
}

std::int64_t YearsBetween(const WallTime& from, const WallTime& to)
{
    return MonthsBetween(from, to) / kMonthsPerYear;
}

std::int64_t DaysBetween(const WallTime& from, const WallTime& to)
{
    return DaysFrom1970(to.year, to.month, to.day) - DaysFrom1970(from.year, from.month, from.day);
}

std::int64_t WeeksBetween(const WallTime& from, const WallTime& to)
{
    return DaysBetween(from, to) / kDaysPerWeek;
}

// The calendar units, largest first: each is counted from the date that the larger ones reached.
const struct
{
    DateUnit unit;
    CalendarStep step;
    std::int64_t (*estimate)(const WallTime& from, const WallTime& to);
} kCalendarUnits[] = {
    {kYearsUnit, &AddYears, &YearsBetween},
    {kMonthsUnit, &AddMonths, &MonthsBetween},
    {kWeeksUnit, &AddWeeks, &WeeksBetween},
    {kDaysUnit, &AddDays, &DaysBetween},
};
}

UnitChecks UnitChecksFromBytes(const void* bytes, size_t length)
{
    // The braces set every unit to false, which is what units beyond length keep.
    UnitChecks checked{};
    for (size_t unit = 0; unit < length && unit < checked.size(); ++unit)
        checked[unit] = static_cast<const unsigned char*>(bytes)[unit] != 0;
    return checked;
}

bool ReadDate(const wxString& text, const wxString& format, const wxDateTime& defaultDate, WallTime& date)
{
    wxDateTime parsed;
    wxString::const_iterator end;
    if (!IsUsableDateFormat(format) || !parsed.ParseFormat(text, format, defaultDate, &end))
        return false;
    const WallTime read = ReadFields(parsed);
    if (!IsWithinTheYears(read) || HasSecondPast59(text, format, defaultDate))
        return false;
    date = read;
    return true;
}

wxString DateText(const WallTime& date, const wxString& format)
{
    // wxDateTime::Format asserts on formats it cannot use.
    if (!IsUsableDateFormat(format))
        return wxEmptyString;
    const wxDateTime written = ToolkitDate(date);
    if (FieldsOf(written, wxDateTime::Local) == date)
        return written.Format(format, wxDateTime::Local);
    // Where the toolkit would show other fields than it read (see ReadFields), at the offset that shows them.
    return written.Format(format, wxDateTime::TimeZone::Make(WallSeconds(date) - SecondOf(written)));
}

UnitTexts SplitDifference(const WallTime& first, const WallTime& second, const UnitChecks& checked)
{
    const bool inOrder = LocalInstant(first) <= LocalInstant(second);
    const WallTime& earlier = inOrder ? first : second;
    const WallTime& later = inOrder ? second : first;
    const std::int64_t end = LocalInstant(later);
    UnitTexts texts;
    WallTime reached = earlier;

    for (const auto& calendar : kCalendarUnits)
    {
        if (!checked[calendar.unit])
            continue;
        const std::int64_t count = CountThatFits(reached, calendar.step, calendar.estimate(reached, later), end);
        texts[calendar.unit] = CountText(count);
        reached = calendar.step(reached, count);
    }

    // The clock units share the seconds elapsed from the date reached.
    std::int64_t rest = end - LocalInstant(reached);
    for (int unit = kHoursUnit; unit >= kSecondsUnit; --unit)
    {
        if (!checked[unit])
            continue;
        const std::int64_t whole = rest / kSecondsPerClockUnit[unit];
        rest -= whole * kSecondsPerClockUnit[unit];
        texts[unit] = CountText(whole);
    }
    return texts;
}

bool ParseUnitValue(const wxString& text, std::int32_t& value)
{
    wxLongLong_t number = 0;
    if (!text.ToLongLong(&number, 10))
        return false;
    // Parsing in 64 bits first lets a number such as 2147483648 be read and then refused instead
    // of wrapping.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

bool ShiftedDate(const WallTime& date, const UnitValues& span, int direction, WallTime& result)
{
    // The calendar units as the difference counts them, largest first, each from the date the one before reached.
    WallTime afterDays = date;
    for (const auto& calendar : kCalendarUnits)
    {
        afterDays = calendar.step(afterDays, direction * std::int64_t{span[calendar.unit]});
        if (!IsWithinTheYears(afterDays))
            return false;
    }
    std::int64_t seconds = 0;
    for (int unit = kSecondsUnit; unit <= kHoursUnit; ++unit)
        seconds += span[unit] * kSecondsPerClockUnit[unit];
    const std::int64_t instant = LocalInstant(afterDays) + direction * seconds;
    // Far outside the years the zone is not asked: the clock is never more than a day off UTC.
    const std::int64_t margin = 2 * 86400;
    if (instant < WallSeconds(WallTime{kFirstYear, 1, 1, 0, 0, 0}) - margin ||
        instant > WallSeconds(WallTime{kLastYear, 12, 31, 23, 59, 59}) + margin)
        return false;
    const WallTime shifted = LocalWallTime(instant);
    if (!IsWithinTheYears(shifted))
        return false;
    result = shifted;
    return true;
}

bool IsUsableDateFormat(const wxString& format)
{
    if (format.empty())
        return false;
    for (wxString::const_iterator it = format.begin(); it != format.end(); ++it)
    {
        if (*it != '%')
            continue;
        // A conversion is '%', an optional width and one more character.
        ++it;
        int digits = 0;
        int width = 0;
        // Only the first three digits enter width, so a long run of digits cannot overflow it;
        // digits goes on counting, and a fourth one gets the format refused.
        for (; it != format.end() && *it >= '0' && *it <= '9'; ++it, ++digits)
            width = digits < 3 ? width * 10 + static_cast<int>((*it).GetValue() - '0') : width;
        // wxDateTime formats dates outside 1970-2038 itself and knows only these.
        if (it == format.end() || digits > 3 || wxString("%ABGHIMSUVWXYZabcdgjlmpwxyz").Find(*it) == wxNOT_FOUND)
            return false;
        // Milliseconds of more than three digits are read without a range check, and asserted on.
        if (*it == 'l' && width > 3)
            return false;
    }
    return true;
}
