#include "datetime/wall_time.h"

#include "platform/local_time.h"

#include <algorithm>

namespace
{
constexpr std::int64_t kSecondsPerDay = 86400;
// Days from 01.03.0000 to 01.01.1970, and in a cycle of 400 years, after which the calendar repeats.
constexpr std::int64_t kDaysFromMarchOfYear0 = 719468;
constexpr std::int64_t kDaysPer400Years = 146097;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}
}

bool WallTime::operator==(const WallTime& other) const
{
    return year == other.year && month == other.month && day == other.day && hour == other.hour &&
           minute == other.minute && second == other.second;
}

bool IsWithinTheYears(const WallTime& time)
{
    return time.year >= kFirstYear && time.year <= kLastYear;
}

int DaysInMonth(std::int64_t year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Counted in years that begin on 1 March, so that the leap day ends each year.
std::int64_t DaysFrom1970(std::int64_t year, int month, int day)
{
    const std::int64_t marchYear = month <= 2 ? year - 1 : year;
    const std::int64_t cycle = FloorDivide(marchYear, 400);
    const std::int64_t yearOfCycle = marchYear - cycle * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfCycle = yearOfCycle * 365 + yearOfCycle / 4 - yearOfCycle / 100 + dayOfYear;
    return cycle * kDaysPer400Years + dayOfCycle - kDaysFromMarchOfYear0;
}

std::int64_t WallSeconds(const WallTime& time)
{
    return DaysFrom1970(time.year, time.month, time.day) * kSecondsPerDay + time.hour * 3600 + time.minute * 60 +
           time.second;
}

WallTime WallTimeAt(std::int64_t wallSeconds)
{
    const std::int64_t days = FloorDivide(wallSeconds, kSecondsPerDay);
    const std::int64_t secondOfDay = wallSeconds - days * kSecondsPerDay;
    const std::int64_t fromMarchOfYear0 = days + kDaysFromMarchOfYear0;
    const std::int64_t cycle = FloorDivide(fromMarchOfYear0, kDaysPer400Years);
    const std::int64_t dayOfCycle = fromMarchOfYear0 - cycle * kDaysPer400Years;
    const std::int64_t yearOfCycle =
        (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
    const std::int64_t dayOfYear = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    WallTime time;
    time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    time.year = yearOfCycle + cycle * 400 + (time.month <= 2 ? 1 : 0);
    time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    return time;
}

WallTime AddMonths(const WallTime& time, std::int64_t months)
{
    const std::int64_t monthCount = time.year * 12 + (time.month - 1) + months;
    WallTime moved = time;
    moved.year = FloorDivide(monthCount, 12);
    moved.month = static_cast<int>(monthCount - moved.year * 12) + 1;
    moved.day = std::min(time.day, DaysInMonth(moved.year, moved.month));
    return moved;
}

WallTime AddDays(const WallTime& time, std::int64_t days)
{
    return WallTimeAt(WallSeconds(time) + days * kSecondsPerDay);
}

WallTime LocalWallTime(std::int64_t instant)
{
    return WallTimeAt(instant + LocalClockOffset(instant));
}

std::int64_t LocalInstant(const WallTime& time)
{
    // The clock changes at most once within a day around the time: read the time with the offset of the
    // day before and with that of the day after, and keep each reading that the clock confirms.
    const std::int64_t wall = WallSeconds(time);
    const std::int64_t offsetBefore = LocalClockOffset(wall - kSecondsPerDay);
    const std::int64_t offsetAfter = LocalClockOffset(wall + kSecondsPerDay);
    const std::int64_t readBefore = wall - offsetBefore;
    const std::int64_t readAfter = wall - offsetAfter;
    const bool before = LocalClockOffset(readBefore) == offsetBefore;
    const bool after = LocalClockOffset(readAfter) == offsetAfter;
    if (before && after)
        return std::min(readBefore, readAfter);
    if (after)
        return readAfter;
    // Read with the offset before a change that skips the time, it falls after the change, later by the skip.
    return readBefore;
}
