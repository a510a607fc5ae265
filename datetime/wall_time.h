#pragma once

#include <cstdint>

// A date and a time of day as a clock on the wall shows them, in the Gregorian calendar carried back
// before its introduction (months and days from 1).
struct WallTime
{
    std::int64_t year;
    int month;
    int day;
    int hour;
    int minute;
    int second;

    bool operator==(const WallTime& other) const;
    bool operator!=(const WallTime& other) const { return !(*this == other); }
};

// The years the page reads and writes.
constexpr std::int64_t kFirstYear = 1;
constexpr std::int64_t kLastYear = 9999;
bool IsWithinTheYears(const WallTime& time);

int DaysInMonth(std::int64_t year, int month);
// Days from 01.01.1970 to the date, negative before it.
std::int64_t DaysFrom1970(std::int64_t year, int month, int day);

// The wall time counted in seconds from 01.01.1970 00:00:00 on the same clock, as if it had never been
// changed; and back.
std::int64_t WallSeconds(const WallTime& time);
WallTime WallTimeAt(std::int64_t wallSeconds);

// The date the given number of months later (earlier when negative) at the same time of day: the same day
// of the month, or the month's last day where the month is shorter (31.01 plus 1 month is 28.02 or 29.02).
WallTime AddMonths(const WallTime& time, std::int64_t months);
// The date the given number of days later (earlier when negative) at the same time of day.
WallTime AddDays(const WallTime& time, std::int64_t days);

// What the system's local clock shows at an instant (seconds since 01.01.1970 00:00:00 UTC).
WallTime LocalWallTime(std::int64_t instant);
// The instant at which the local clock shows the wall time. A time the clock skips, in the hour it is put
// forward, counts as the clock shows it once put forward (02:30 is then 03:30); a time it shows twice, in
// the hour it is put back, counts the first time.
std::int64_t LocalInstant(const WallTime& time);
