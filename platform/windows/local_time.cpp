#include "platform/local_time.h"

#include <wx/msw/wrapwin.h>

namespace
{
// FILETIME counts 100 ns from 01.01.1601 00:00:00 UTC, the first day a SYSTEMTIME holds.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
// The Gregorian calendar repeats itself every 400 years, weekdays included.
constexpr std::int64_t kSecondsPer400Years = 146097LL * 86400;

std::int64_t SecondsOf(const SYSTEMTIME& time)
{
    FILETIME file;
    if (!::SystemTimeToFileTime(&time, &file))
        return 0;
    ULARGE_INTEGER ticks;
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    return static_cast<std::int64_t>(ticks.QuadPart / kTicksPerSecond) - kSecondsFrom1601To1970;
}

SYSTEMTIME TimeAt(std::int64_t seconds)
{
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
    FILETIME file;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME time{};
    ::FileTimeToSystemTime(&file, &time);
    return time;
}

std::int64_t StartOfDay(WORD year, WORD month, WORD day)
{
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    return SecondsOf(time);
}

// The wall-clock second at which the rule changes the clock in the year: the rule's time of day on a fixed
// date when the rule names a year, otherwise on the n-th (5: the last) such weekday of its month.
std::int64_t ChangeOfClock(WORD year, const SYSTEMTIME& rule)
{
    std::int64_t day = StartOfDay(year, rule.wMonth, rule.wYear != 0 ? rule.wDay : 1);
    if (rule.wYear == 0)
    {
        const int firstWeekday = TimeAt(day).wDayOfWeek;
        const std::int64_t nextMonth =
            rule.wMonth == 12 ? StartOfDay(year + 1, 1, 1) : StartOfDay(year, rule.wMonth + 1, 1);
        day += 86400LL * ((rule.wDayOfWeek + 7 - firstWeekday) % 7 + 7 * (rule.wDay - 1));
        while (day >= nextMonth)
            day -= 7 * 86400;
    }
    return day + 3600LL * rule.wHour + 60LL * rule.wMinute + rule.wSecond;
}
}

std::int64_t LocalClockOffset(std::int64_t instant)
{
    // Outside the years a SYSTEMTIME holds, the same day 400 years nearer; Windows keeps no rules that old
    // and gives its earliest for every year before them.
    while (instant < StartOfDay(1601, 1, 2))
        instant += kSecondsPer400Years;
    while (instant >= StartOfDay(30000, 1, 1))
        instant -= kSecondsPer400Years;

    const WORD year = TimeAt(instant).wYear;
    TIME_ZONE_INFORMATION zone{};
    if (!::GetTimeZoneInformationForYear(year, nullptr, &zone))
        ::GetTimeZoneInformation(&zone);
    const std::int64_t standard = -60LL * (zone.Bias + zone.StandardBias);
    const std::int64_t summer = -60LL * (zone.Bias + zone.DaylightBias);
    if (zone.DaylightDate.wMonth == 0 || zone.StandardDate.wMonth == 0)
        return standard;
    // The change to summer time is given in standard time, the change back in summer time.
    const std::int64_t summerStarts = ChangeOfClock(year, zone.DaylightDate) - standard;
    const std::int64_t summerEnds = ChangeOfClock(year, zone.StandardDate) - summer;
    const bool inSummer = summerStarts < summerEnds ? instant >= summerStarts && instant < summerEnds
                                                    : instant >= summerStarts || instant < summerEnds;
    return inSummer ? summer : standard;
}
