/*
 * Checks date arithmetic that keeps calendar time apart from elapsed time: months and days move
 * the calendar date, hours and smaller units move the instant. Most tests run tables of wall times
 * written as text, which At parses, with a LocalZone setting the process's time zone for each
 * case. They cover the conversion between wall time and instant, the split of a difference into
 * checked units and the shift by such a span, then join the last two in a round trip. The rest
 * covers reading and writing dates and the formats allowed for it, counting the toolkit's
 * assertions.
 */
#include "datetime/date_arith.h"
#include "tests/unit/toolkit_watch.h"
#include "tests/unit/unit_support.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// Shows wxString values as text in test failures.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

// Prints in the layout At reads, so a failing value can be copied into a table. GoogleTest finds
// PrintTo through the argument's own namespace, so it stands outside the unnamed one.
static void PrintTo(const WallTime& time, std::ostream* out)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04lld %02d:%02d:%02d", time.day, time.month,
                  static_cast<long long>(time.year), time.hour, time.minute, time.second);
    *out << text;
}

namespace
{
const char* const kFormat = "%d.%m.%Y %H:%M:%S";

// The zones of the tests: summer time in the north and in the south (Santiago puts its clock forward at
// midnight), a zone without it, and UTC.
const char* const kBerlin = "Europe/Berlin";
// Summer time runs over the turn of the year here, so January is an hour ahead of the standard
// offset and July is not.
const char* const kSydney = "Australia/Sydney";
const char* const kSantiago = "America/Santiago";
const char* const kTokyo = "Asia/Tokyo";
const char* const kUtc = "UTC";

// The process's local time zone for the lifetime of the object, as a user's TZ sets it.
class LocalZone
{
public:
    // m_env is built before this body runs, so tzset reads the new TZ; without the call the C
    // library could go on using the zone it read before.
    explicit LocalZone(const char* zone) : m_env("TZ", std::string(zone)) { tzset(); }
    ~LocalZone() { tzset(); }

private:
    ScopedEnv m_env;
};

// "dd.mm.yyyy HH:MM:SS" as a wall time.
WallTime At(const char* text)
{
    WallTime time{};
    // %lld needs a long long to write to, whatever type the year field has.
    long long year = 0;
    // All six fields must be read, so a mistyped table entry fails here with its text instead of
    // as a wrong result later.
    EXPECT_EQ(std::sscanf(text, "%d.%d.%lld %d:%d:%d", &time.day, &time.month, &year, &time.hour, &time.minute,
                          &time.second),
              6)
        << text;
    time.year = year;
    return time;
}

// Checked units by index: seconds, minutes, hours, days, weeks, months, years.
UnitChecks Checks(std::initializer_list<DateUnit> units)
{
    // Starts with each unit unchecked, so Checks({}) stands for no unit at all.
    UnitChecks checked{};
    for (DateUnit unit : units)
        checked[unit] = true;
    return checked;
}

UnitValues Span(std::initializer_list<std::pair<DateUnit, std::int32_t>> values)
{
    // Units that are not listed stay 0 and add nothing to a shift.
    UnitValues span{};
    for (const auto& [unit, value] : values)
        span[unit] = value;
    return span;
}

// The texts expected of the unit fields, given from years down to seconds as the page shows them.
UnitTexts Texts(const char* years, const char* months, const char* weeks, const char* days, const char* hours,
                const char* minutes, const char* seconds)
{
    // The array is indexed by unit with seconds first, so the arguments are turned around:
    // Texts("34", "11", ...) puts "34" at index 6 and "11" at index 5.
    return {seconds, minutes, hours, days, weeks, months, years};
}

constexpr DateUnit Y = kYearsUnit, Mo = kMonthsUnit, W = kWeeksUnit, D = kDaysUnit, H = kHoursUnit,
                   Mi = kMinutesUnit, S = kSecondsUnit;
}

TEST(WallTime, DaysAndSecondsOfTheCalendar)
{
    EXPECT_EQ(DaysFrom1970(1970, 1, 1), 0);
    EXPECT_EQ(DaysFrom1970(1969, 12, 31), -1);
    // 10957 days lead to the start of 2000, then 31 for January and 29 for February, so the leap
    // day is counted.
    EXPECT_EQ(DaysFrom1970(2000, 3, 1), 11017);
    EXPECT_EQ(DaysFrom1970(1, 1, 1), -719162);
    EXPECT_EQ(DaysFrom1970(9999, 12, 31), 2932896);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2025, 2), 28);
    // A year divisible by 100 has no leap day unless it is also divisible by 400, as 2000 is.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // Times before 1970 have negative seconds, so the split into day and time must round down:
    // second -1 is 23:59:59 of the day before, not a negative time on the first day.
    for (const char* text : {"01.01.0001 00:00:00", "28.02.1900 23:59:59", "29.02.2000 12:00:00",
                             "31.12.1969 23:59:59", "01.01.1970 00:00:00", "31.12.9999 23:59:59"})
        EXPECT_EQ(WallTimeAt(WallSeconds(At(text))), At(text)) << text;
}

TEST(WallTime, MonthsKeepTheDayOrTakeTheMonthsLast)
{
    // The day is cut to the length of the month reached, not of those passed: 31.01. plus two
    // months is 31.03., although February lies between. Going back 13 months from January 2025
    // crosses two year ends and reaches December 2023.
    const struct
    {
        const char* from;
        std::int64_t months;
        const char* to;
    } cases[] = {
        {"31.01.2025 10:00:00", 1, "28.02.2025 10:00:00"},  {"31.01.2024 10:00:00", 1, "29.02.2024 10:00:00"},
        {"31.01.2025 10:00:00", 2, "31.03.2025 10:00:00"},  {"29.02.2024 00:00:00", 12, "28.02.2025 00:00:00"},
        {"31.03.2025 00:00:00", -1, "28.02.2025 00:00:00"}, {"15.01.2025 00:00:00", -13, "15.12.2023 00:00:00"},
        {"31.12.9999 00:00:00", 1, "31.01.10000 00:00:00"},
    };
    // AddMonths itself sets no upper limit, as the step into the year 10000 shows; ShiftedDate is
    // what refuses such dates.
    for (const auto& c : cases)
        EXPECT_EQ(AddMonths(At(c.from), c.months), At(c.to)) << c.from << " + " << c.months;
}

TEST(WallTime, TheLocalClockOfEachZoneIsReadAnewAtEachCall)
{
    // The same wall time in turn in each zone, in one process.
    const struct
    {
        const char* zone;
        const char* wall;
        // Seconds since the start of 1970 in UTC. Noon on 01.07.2025 is 10:00 UTC in Berlin,
        // 1751364000, and 03:00 UTC in Tokyo, 25200 seconds less.
        std::int64_t instant;
    } cases[] = {
        {kBerlin, "01.07.2025 12:00:00", 1751364000},   {kTokyo, "01.07.2025 12:00:00", 1751338800},
        {kSydney, "01.07.2025 12:00:00", 1751335200},   {kBerlin, "01.01.2025 12:00:00", 1735729200},
        {kSydney, "01.01.2025 12:00:00", 1735693200},   {kSantiago, "01.01.2025 12:00:00", 1735743600},
        {kUtc, "01.01.2025 12:00:00", 1735732800},      {kBerlin, "01.07.2040 12:00:00", 2224749600},
        {kSydney, "01.01.2040 12:00:00", 2208992400},
    };
    // Neighbouring cases differ in zone, so an offset remembered from the case before would give a
    // wrong instant.
    for (const auto& c : cases)
    {
        const LocalZone zone(c.zone);
        EXPECT_EQ(LocalInstant(At(c.wall)), c.instant) << c.zone << " " << c.wall;
        EXPECT_EQ(LocalWallTime(c.instant), At(c.wall)) << c.zone << " " << c.wall;
    }
}

TEST(WallTime, SkippedTimesCountAsTheClockShowsThemRepeatedOnesTheFirstTime)
{
    const struct
    {
        const char* zone;
        const char* wall;
        // Differs from wall only for a skipped time. 02:30 on 30.03.2025 in Berlin is counted at
        // the winter offset of one hour, which makes 01:30 UTC, and the clock shows that instant
        // as 03:30.
        const char* shown;
        std::int64_t instant;
    } cases[] = {
        // Berlin puts the clock forward from 02:00 to 03:00 on 30.03.2025 and back from 03:00 to 02:00 on 26.10.
        {kBerlin, "30.03.2025 02:30:00", "30.03.2025 03:30:00", 1743298200},
        {kBerlin, "26.10.2025 02:30:00", "26.10.2025 02:30:00", 1761438600},
        // Sydney forward on 05.10.2025 (02:00 to 03:00), back on 06.04.2025 (03:00 to 02:00).
        {kSydney, "05.10.2025 02:30:00", "05.10.2025 03:30:00", 1759595400},
        {kSydney, "06.04.2025 02:30:00", "06.04.2025 02:30:00", 1743867000},
        // Santiago forward at midnight on 07.09.2025, back from midnight to 23:00 on 05.04.2025.
        {kSantiago, "07.09.2025 00:30:00", "07.09.2025 01:30:00", 1757219400},
        {kSantiago, "05.04.2025 23:30:00", "05.04.2025 23:30:00", 1743906600},
    };
    for (const auto& c : cases)
    {
        const LocalZone zone(c.zone);
        EXPECT_EQ(LocalInstant(At(c.wall)), c.instant) << c.zone << " " << c.wall;
        EXPECT_EQ(LocalWallTime(LocalInstant(At(c.wall))), At(c.shown)) << c.zone << " " << c.wall;
    }
    // The second time the clock shows 02:30 in Berlin, an hour after the first.
    const LocalZone zone(kBerlin);
    // Two instants share this wall time. LocalInstant gives the earlier one, so the later one can
    // be checked only from the instant's side.
    EXPECT_EQ(LocalWallTime(1761438600 + 3600), At("26.10.2025 02:30:00"));
}

TEST(DateArith, SplitDifference)
{
    // From 01.03. to 01.04.2025 in Berlin there are 31 days on the calendar but 743 hours, one
    // less than 31 times 24, since the clock skipped an hour. With days and hours both checked,
    // the hours are counted from the date the days reached, which leaves 0.
    const struct
    {
        const char* zone;
        const char* first;
        // May lie before first; the amounts come out the same and without a sign.
        const char* second;
        // What an unchecked unit would have taken falls to the next smaller checked one: a day and
        // 02:03:04 with hours and seconds checked is 26 hours and 184 seconds.
        UnitChecks checked;
        // A checked unit with nothing in it gives "0", an unchecked one an empty text. The units
        // are filled from the largest down: from 14.07.1990 to 13.07.2025, 34 years reach
        // 14.07.2024, 11 months reach 14.06.2025, and 29 days are left.
        UnitTexts texts;
    } cases[] = {
        // Days on the calendar, hours elapsed, across the clock put forward.
        {kBerlin, "01.03.2025 00:00:00", "01.04.2025 00:00:00", Checks({D}), Texts("", "", "", "31", "", "", "")},
        {kBerlin, "01.03.2025 00:00:00", "01.04.2025 00:00:00", Checks({D, H}), Texts("", "", "", "31", "0", "", "")},
        {kBerlin, "01.03.2025 00:00:00", "01.04.2025 00:00:00", Checks({H}), Texts("", "", "", "", "743", "", "")},
        {kBerlin, "29.03.2025 12:00:00", "30.03.2025 12:00:00", Checks({D}), Texts("", "", "", "1", "", "", "")},
        {kBerlin, "29.03.2025 12:00:00", "30.03.2025 12:00:00", Checks({H}), Texts("", "", "", "", "23", "", "")},
        {kBerlin, "29.03.2025 12:00:00", "30.03.2025 11:00:00", Checks({D, H}), Texts("", "", "", "0", "22", "", "")},
        {kBerlin, "29.03.2025 02:30:00", "30.03.2025 03:40:00", Checks({D, Mi}), Texts("", "", "", "1", "", "10", "")},
        {kBerlin, "24.03.2025 12:00:00", "31.03.2025 12:00:00", Checks({W, H}), Texts("", "", "1", "", "0", "", "")},
        // ... and across the clock put back, the later date first.
        {kBerlin, "26.10.2025 12:00:00", "25.10.2025 12:00:00", Checks({D}), Texts("", "", "", "1", "", "", "")},
        {kBerlin, "26.10.2025 12:00:00", "25.10.2025 12:00:00", Checks({H}), Texts("", "", "", "", "25", "", "")},
        {kSydney, "04.10.2025 12:00:00", "05.10.2025 12:00:00", Checks({D}), Texts("", "", "", "1", "", "", "")},
        {kSydney, "04.10.2025 12:00:00", "05.10.2025 12:00:00", Checks({H}), Texts("", "", "", "", "23", "", "")},
        {kSydney, "05.04.2025 12:00:00", "06.04.2025 12:00:00", Checks({H}), Texts("", "", "", "", "25", "", "")},
        {kSantiago, "06.09.2025 12:00:00", "07.09.2025 12:00:00", Checks({D, H}), Texts("", "", "", "1", "0", "", "")},
        {kSantiago, "06.09.2025 12:00:00", "07.09.2025 12:00:00", Checks({H}), Texts("", "", "", "", "23", "", "")},
        {kTokyo, "01.03.2025 00:00:00", "01.04.2025 00:00:00", Checks({H}), Texts("", "", "", "", "744", "", "")},
        // Ages and spans of years and months.
        {kBerlin, "14.07.1990 00:00:00", "13.07.2025 00:00:00", Checks({Y, Mo, D}),
         Texts("34", "11", "", "29", "", "", "")},
        {kSydney, "13.07.2025 00:00:00", "14.07.1990 00:00:00", Checks({Y, Mo, D}),
         Texts("34", "11", "", "29", "", "", "")},
        {kBerlin, "14.07.1990 00:00:00", "14.07.2025 00:00:00", Checks({Y}), Texts("35", "", "", "", "", "", "")},
        {kBerlin, "14.07.1990 00:00:00", "13.07.2025 00:00:00", Checks({Mo}), Texts("", "419", "", "", "", "", "")},
        {kTokyo, "10.05.2020 08:00:00", "25.08.2023 20:30:00", Checks({Y, Mo, D, H, Mi}),
         Texts("3", "3", "", "15", "12", "30", "")},
        {kBerlin, "01.01.2025 00:00:00", "01.04.2025 00:00:00", Checks({W, D}), Texts("", "", "12", "6", "", "", "")},
        // Month ends and leap days: months are counted from the earlier date, each clamped to its month's end.
        {kUtc, "31.01.2025 00:00:00", "28.02.2025 00:00:00", Checks({Mo, D}), Texts("", "1", "", "0", "", "", "")},
        {kUtc, "31.01.2025 00:00:00", "27.02.2025 00:00:00", Checks({Mo, D}), Texts("", "0", "", "27", "", "", "")},
        {kUtc, "31.01.2025 00:00:00", "31.03.2025 00:00:00", Checks({Mo, D}), Texts("", "2", "", "0", "", "", "")},
        {kUtc, "30.01.2025 00:00:00", "01.03.2025 00:00:00", Checks({Mo, D}), Texts("", "1", "", "1", "", "", "")},
        {kUtc, "29.02.2024 00:00:00", "28.02.2025 00:00:00", Checks({Y, D}), Texts("1", "", "", "0", "", "", "")},
        // Each unit from the date the larger one reached: a year from 29.02.2024 is 28.02.2025, a month on 28.03.
        {kUtc, "29.02.2024 00:00:00", "28.03.2025 00:00:00", Checks({Y, Mo, D}),
         Texts("1", "1", "", "0", "", "", "")},
        {kUtc, "29.02.2024 00:00:00", "28.03.2025 00:00:00", Checks({Mo, D}), Texts("", "12", "", "28", "", "", "")},
        {kUtc, "31.01.2024 00:00:00", "30.04.2025 00:00:00", Checks({Y, Mo, D}),
         Texts("1", "3", "", "0", "", "", "")},
        {kUtc, "28.02.2023 00:00:00", "29.02.2024 00:00:00", Checks({Y, D}), Texts("1", "", "", "1", "", "", "")},
        {kUtc, "29.02.2024 00:00:00", "28.02.2025 23:00:00", Checks({Y, Mo, H}), Texts("1", "0", "", "", "23", "", "")},
        // Only clock units: seconds elapsed, as ever; what lies below the smallest checked unit is dropped.
        {kUtc, "01.01.2021 00:00:00", "02.01.2021 02:03:04", Checks({S, H}), Texts("", "", "", "", "26", "", "184")},
        {kUtc, "01.01.2021 00:00:00", "02.01.2021 02:03:04", Checks({D}), Texts("", "", "", "1", "", "", "")},
        {kUtc, "02.01.2021 02:03:04", "01.01.2021 00:00:00", Checks({S, Mi, H, D, W}),
         Texts("", "", "0", "1", "2", "3", "4")},
        {kUtc, "01.01.2021 00:00:00", "09.01.2021 00:00:00", Checks({}), Texts("", "", "", "", "", "", "")},
        {kBerlin, "01.01.2021 00:00:00", "01.01.2021 00:00:00", Checks({S, Mi, H, D, W, Mo, Y}),
         Texts("0", "0", "0", "0", "0", "0", "0")},
        // The whole range, far beyond 32 bits.
        {kUtc, "01.01.1900 00:00:00", "01.01.2100 00:00:00", Checks({S}), Texts("", "", "", "", "", "", "6311433600")},
        {kUtc, "01.01.2100 00:00:00", "01.01.1900 00:00:00", Checks({D, W}), Texts("", "", "10435", "4", "", "", "")},
        {kBerlin, "01.01.0001 00:00:00", "31.12.9999 23:59:59", Checks({Y, Mo, D, H, Mi, S}),
         Texts("9998", "11", "", "30", "23", "59", "59")},
    };
    for (const auto& c : cases)
    {
        const LocalZone zone(c.zone);
        // The expected texts hold just for this zone, which must therefore be in force before the
        // call.
        const UnitTexts texts = SplitDifference(At(c.first), At(c.second), c.checked);
        for (int unit = 0; unit < kUnitCount; ++unit)
            EXPECT_EQ(texts[unit], c.texts[unit])
                << c.zone << ", " << c.first << " to " << c.second << ", unit " << unit;
    }
}

TEST(DateArith, ShiftedDate)
{
    // Years go first, then months, each cut to the month's last day, then weeks and days, and last
    // the clock units as elapsed time. From 29.02.2024 a year and a month pass through 28.02.2025
    // and end on 28.03., while 13 months go in one step and end on 29.03.
    const struct
    {
        const char* zone;
        const char* date;
        UnitValues span;
        // 1 adds the span and -1 takes it away. A negative amount turns the direction round, so -1
        // hour with direction -1 moves an hour forward.
        int direction;
        // Taking a span away does not undo adding it: 14.07.1990 plus 34 years, 11 months and 29
        // days is 13.07.2025, but the way back passes 13.07.1991 and 13.08.1990 and ends on
        // 15.07.1990. In the case of 4368 hours, which are 182 days of 24 hours, noon in summer
        // becomes 11:00 in winter.
        const char* shifted;
    } cases[] = {
        // A day keeps the clock time; 24 hours are elapsed time.
        {kBerlin, "30.03.2025 12:00:00", Span({{D, 1}}), -1, "29.03.2025 12:00:00"},
        {kBerlin, "30.03.2025 12:00:00", Span({{H, 24}}), -1, "29.03.2025 11:00:00"},
        {kBerlin, "25.10.2025 12:00:00", Span({{D, 1}}), 1, "26.10.2025 12:00:00"},
        {kBerlin, "25.10.2025 12:00:00", Span({{H, 24}}), 1, "26.10.2025 11:00:00"},
        {kSydney, "04.10.2025 12:00:00", Span({{D, 1}}), 1, "05.10.2025 12:00:00"},
        {kSydney, "04.10.2025 12:00:00", Span({{H, 24}}), 1, "05.10.2025 13:00:00"},
        {kTokyo, "30.03.2025 12:00:00", Span({{H, 24}}), -1, "29.03.2025 12:00:00"},
        // Landing in the skipped hour: as the clock shows it once put forward; in the repeated hour: the first.
        {kBerlin, "29.03.2025 02:30:00", Span({{D, 1}}), 1, "30.03.2025 03:30:00"},
        {kSydney, "04.10.2025 02:30:00", Span({{D, 1}}), 1, "05.10.2025 03:30:00"},
        {kSantiago, "06.09.2025 00:30:00", Span({{D, 1}}), 1, "07.09.2025 01:30:00"},
        {kSantiago, "04.04.2025 23:30:00", Span({{D, 1}, {H, 1}}), 1, "05.04.2025 23:30:00"},
        {kSantiago, "04.04.2025 23:30:00", Span({{D, 1}, {H, 2}}), 1, "06.04.2025 00:30:00"},
        {kBerlin, "25.10.2025 02:30:00", Span({{D, 1}, {H, 2}}), 1, "26.10.2025 03:30:00"},
        // Months and years, clamped to the month's last day, before weeks and days.
        {kBerlin, "31.01.2025 10:00:00", Span({{Mo, 1}}), 1, "28.02.2025 10:00:00"},
        {kBerlin, "29.02.2024 10:00:00", Span({{Y, 1}}), 1, "28.02.2025 10:00:00"},
        {kUtc, "29.02.2024 00:00:00", Span({{Y, 1}, {Mo, 1}}), 1, "28.03.2025 00:00:00"},
        {kUtc, "29.02.2024 00:00:00", Span({{Mo, 13}}), 1, "29.03.2025 00:00:00"},
        {kUtc, "31.01.2024 00:00:00", Span({{Mo, 1}, {D, 1}}), 1, "01.03.2024 00:00:00"},
        {kUtc, "31.03.2025 00:00:00", Span({{Mo, 1}}), -1, "28.02.2025 00:00:00"},
        {kUtc, "28.02.2025 00:00:00", Span({{Mo, 1}}), 1, "28.03.2025 00:00:00"},
        {kUtc, "31.03.2025 00:00:00", Span({{Mo, -1}}), 1, "28.02.2025 00:00:00"},
        {kBerlin, "14.07.1990 00:00:00", Span({{Y, 34}, {Mo, 11}, {D, 29}}), 1, "13.07.2025 00:00:00"},
        {kBerlin, "13.07.2025 00:00:00", Span({{Y, 34}, {Mo, 11}, {D, 29}}), -1, "15.07.1990 00:00:00"},
        {kBerlin, "01.03.2025 00:00:00", Span({{W, 1}, {D, 2}, {H, 3}, {Mi, 4}, {S, 5}}), 1, "10.03.2025 03:04:05"},
        {kUtc, "01.01.2025 00:00:00", Span({{W, 12}, {D, 6}}), 1, "01.04.2025 00:00:00"},
        // Clock units alone, as ever.
        {kUtc, "01.01.2021 00:00:00", Span({{S, 90}}), -1, "31.12.2020 23:58:30"},
        {kUtc, "31.12.2020 23:58:30", Span({{S, 90}}), 1, "01.01.2021 00:00:00"},
        {kUtc, "19.01.2038 03:14:07", Span({{S, 1}}), 1, "19.01.2038 03:14:08"},
        {kUtc, "01.01.1970 00:00:00", Span({{S, 1}}), -1, "31.12.1969 23:59:59"},
        {kUtc, "01.01.1900 00:00:00", Span({{H, -1}}), -1, "01.01.1900 01:00:00"},
        {kBerlin, "01.07.2040 12:00:00", Span({{H, 4368}}), -1, "01.01.2040 11:00:00"},
        // The ends of the years 1 to 9999.
        {kUtc, "31.12.9999 23:59:00", Span({{S, 59}}), 1, "31.12.9999 23:59:59"},
        {kBerlin, "01.01.0001 00:00:10", Span({{S, 10}}), -1, "01.01.0001 00:00:00"},
        {kSydney, "01.01.0001 00:00:00", Span({{Y, 9998}, {Mo, 11}, {D, 30}}), 1, "31.12.9999 00:00:00"},
    };
    for (const auto& c : cases)
    {
        const LocalZone zone(c.zone);
        WallTime shifted{};
        // Ends the test at a refused shift, as there would be no result to compare.
        ASSERT_TRUE(ShiftedDate(At(c.date), c.span, c.direction, shifted)) << c.zone << " " << c.date;
        EXPECT_EQ(shifted, At(c.shifted)) << c.zone << " " << c.date;
    }
}

TEST(DateArith, ShiftsThatLeaveTheYears1To9999AreRefused)
{
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // Its opposite does not fit in 32 bits, so shifting by it with direction -1 needs wider
    // arithmetic before the range is checked.
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // The first cases go just past an end: 60 seconds after 23:59:00 on the last day is the start
    // of the year 10000. The largest amounts must be refused as well and not wrap round to a date
    // that looks valid.
    const struct
    {
        const char* date;
        UnitValues span;
        int direction;
    } cases[] = {
        {"31.12.9999 23:59:00", Span({{S, 60}}), 1},
        {"01.01.0001 00:00:59", Span({{S, 60}}), -1},
        {"31.12.9999 23:59:00", Span({{S, -60}}), -1},
        {"01.01.0001 00:00:00", Span({{Y, 9999}}), 1},
        {"15.06.5000 00:00:00", Span({{Mo, 1}, {Y, 5000}}), -1},
        {"31.12.9999 12:00:00", Span({{D, 1}}), 1},
        {"01.01.2021 00:00:00", Span({{W, max}}), -1},
        {"01.01.2021 00:00:00", Span({{Y, max}, {Mo, max}, {W, max}, {D, max}, {H, max}, {Mi, max}, {S, max}}), 1},
        {"01.01.2021 00:00:00", Span({{Y, min}, {Mo, min}, {W, min}, {D, min}, {H, min}, {Mi, min}, {S, min}}), -1},
        {"01.01.2021 00:00:00", Span({{H, min}}), 1},
    };
    // The limits belong to the years of the wall date, so the same cases must be refused whatever
    // the zone's offset.
    for (const char* name : {kUtc, kBerlin, kSydney, kTokyo})
    {
        const LocalZone zone(name);
        for (const auto& c : cases)
        {
            // Filled with a known date to show that a refused shift leaves the caller's value as
            // it was.
            WallTime shifted = At("01.01.2000 00:00:00");
            EXPECT_FALSE(ShiftedDate(At(c.date), c.span, c.direction, shifted)) << name << " " << c.date;
            EXPECT_EQ(shifted, At("01.01.2000 00:00:00"));
        }
    }
}

// The earlier date shifted by the difference in every unit is the later date, in each zone.
TEST(DateArith, TheEarlierDateShiftedByTheDifferenceIsTheLaterOne)
{
    // Chosen close to clock changes of the three zones with summer time, and at ends of months and
    // of the year; in the other zones the same texts are ordinary times.
    const char* const dates[] = {"29.02.2024 23:30:00", "31.01.2025 02:30:00", "30.03.2025 03:15:00",
                                 "26.10.2025 02:45:00", "05.04.2025 23:30:00", "05.10.2025 03:10:00",
                                 "07.09.2025 01:00:00", "31.12.2025 23:59:59", "14.07.1990 12:00:00"};
    for (const char* name : {kBerlin, kSydney, kSantiago, kTokyo})
    {
        const LocalZone zone(name);
        for (const char* from : dates)
            for (const char* to : dates)
            {
                // Going to the instant and back turns a time the zone's clock skips into one it
                // shows, so both ends of the span exist in that zone.
                const WallTime earlier = LocalWallTime(LocalInstant(At(from)));
                const WallTime later = LocalWallTime(LocalInstant(At(to)));
                // Skips pairs in the wrong order, because the shift below only adds. A date paired
                // with itself stays in and must give a span of zeros.
                if (LocalInstant(earlier) > LocalInstant(later))
                    continue;
                // Checking all the units leaves no remainder to be dropped and no text empty;
                // ParseUnitValue would refuse an empty one.
                const UnitTexts texts = SplitDifference(earlier, later, Checks({Y, Mo, W, D, H, Mi, S}));
                UnitValues span{};
                for (int unit = 0; unit < kUnitCount; ++unit)
                    ASSERT_TRUE(ParseUnitValue(texts[unit], span[unit])) << texts[unit];
                WallTime shifted{};
                ASSERT_TRUE(ShiftedDate(earlier, span, 1, shifted));
                // Compares instants, so what counts is the moment reached.
                EXPECT_EQ(LocalInstant(shifted), LocalInstant(later)) << name << ", " << from << " to " << to;
            }
    }
}

TEST(DateArith, ReadDateRefusesWhatLiesOutsideTheYears1To9999AndSecondsPast59)
{
    const LocalZone zone(kBerlin);
    // Supplies the parts the format does not read: "%d.%m.%Y" takes 10:20:30 from here, and
    // "%H:%M:%S" takes 15.06.2021.
    const wxDateTime defaultDate(15, wxDateTime::Jun, 2021, 10, 20, 30);
    // Text after the part the format describes is ignored. A second of 60 or more is refused and
    // not carried into the next minute, also when it is read with a width as in "%3S" or when "%%"
    // stands earlier in the format. A time the clock skips is read as the clock shows it, 02:30 as
    // 03:30.
    const struct
    {
        const char* text;
        const char* format;
        const char* read; // nullptr: refused
    } cases[] = {
        {"01.01.0001 00:00:00", kFormat, "01.01.0001 00:00:00"},
        {"31.12.9999 23:59:59", kFormat, "31.12.9999 23:59:59"},
        {"30.06.2025 12:00:59 and more", kFormat, "30.06.2025 12:00:59"},
        {"01.03.0000 00:00:00", kFormat, nullptr},
        {"31.12.0000 23:59:59", kFormat, nullptr},
        {"01.01.10000 00:00:00", kFormat, nullptr},
        {"31.12.9999 23:59:60", kFormat, nullptr},
        {"30.06.2025 12:00:60", kFormat, nullptr},
        {"30.06.2025 12:00:61", kFormat, nullptr},
        {"30.06.2025 12:00:62", kFormat, nullptr},
        {"30.06.2025", "%d.%m.%Y", "30.06.2025 10:20:30"},
        {"12:00:60", "%H:%M:%S", nullptr},
        {"12:00:05", "%H:%M:%S", "15.06.2021 12:00:05"},
        {"12:00:060", "%H:%M:%3S", nullptr},
        {"100% 30.06.2025 12:00:60", "100%% %d.%m.%Y %H:%M:%S", nullptr},
        {"0000-06-30", "%Y-%m-%d", nullptr},
        {"30.06.2025 12:00:59.250", "%d.%m.%Y %H:%M:%S.%l", "30.06.2025 12:00:59"},
        {"30.03.2025 02:30:00", kFormat, "30.03.2025 03:30:00"},
    };
    for (const auto& c : cases)
    {
        // A refused text must leave this date in place, which the second check below relies on.
        WallTime read = At("01.01.2000 00:00:00");
        EXPECT_EQ(ReadDate(c.text, c.format, defaultDate, read), c.read != nullptr) << c.text;
        EXPECT_EQ(read, At(c.read ? c.read : "01.01.2000 00:00:00")) << c.text;
    }
}

// The toolkit reads dates of the years 1970 to 2037 in the C library's local time and others at the zone's
// standard offset, but shows instants from 1970 to 2038 in local time: the first days of 2038 came back an
// hour off in a zone with summer time then, and the last hours of 1969 where the zone's offset changed since.
TEST(DateArith, DatesAreReadAndWrittenAsTypedNearTheToolkitsYears1970And2038)
{
    const struct
    {
        const char* zone;
        const char* text;
    } cases[] = {
        {kSydney, "02.01.2038 12:00:00"},   {kSydney, "01.01.2038 00:30:00"},   {kSydney, "31.12.2037 23:30:00"},
        {kSantiago, "31.12.1969 23:30:00"}, {kSantiago, "01.01.1970 00:30:00"}, {kBerlin, "01.01.1970 00:30:00"},
        {kTokyo, "01.01.1970 05:00:00"},    {kBerlin, "01.07.1916 12:00:00"},   {kBerlin, "01.07.2040 12:00:00"},
        {kSydney, "19.01.2038 12:00:00"},   {kUtc, "01.01.0001 00:00:00"},      {kSydney, "31.12.9999 23:59:59"},
    };
    for (const auto& c : cases)
    {
        const LocalZone zone(c.zone);
        WallTime read{};
        // kFormat reads each field down to the seconds, so the current time given as the default
        // does not affect the result.
        ASSERT_TRUE(ReadDate(c.text, kFormat, wxDateTime::Now(), read)) << c.zone << " " << c.text;
        EXPECT_EQ(read, At(c.text)) << c.zone << " " << c.text;
        // Writing must give the typed text back exactly, including the zeros in front of the year
        // 0001.
        EXPECT_EQ(DateText(read, kFormat), c.text) << c.zone;
    }
}

TEST(DateArith, DateTextWithFormatsItCannotWriteIsEmpty)
{
    EXPECT_EQ(DateText(At("01.02.2021 10:00:00"), "%Y-%m-%d"), "2021-02-01");
    // An empty format and a percent sign with no conversion after it give an empty text and not a
    // partly written date.
    for (const char* format : {"", "%", "%d.%m.%"})
        EXPECT_EQ(DateText(At("01.02.2021 10:00:00"), format), "") << format;
}

TEST(DateArith, ParseUnitValue)
{
    // Spaces and a sign may come before the digits, but nothing may follow them, so "5 " and "5.5"
    // are refused. The two ends of the 32-bit range are accepted, and one step beyond either is
    // refused, not cut to the limit.
    const struct
    {
        const char* text;
        bool parses;
        std::int32_t value;
    } cases[] = {
        {"5", true, 5},
        {" 5", true, 5},
        {"-2", true, -2},
        {"+3", true, 3},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"5 ", false, 0},
        {"5.5", false, 0},
        {"0x10", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases)
    {
        // No case expects 12345, so a refused text that still wrote to the value would show.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseUnitValue(c.text, value), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(value, c.parses ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(DateArith, UnitChecksFromBytes)
{
    // Any byte other than 0 counts as checked, as the 7 does. There are eight bytes for seven
    // units, and the last one is ignored.
    const unsigned char stored[] = {0, 7, 0, 1, 0, 1, 1, 1};
    EXPECT_EQ(UnitChecksFromBytes(stored, sizeof stored), (UnitChecks{false, true, false, true, false, true, true}));
    // Five bytes as earlier versions stored them: months and years unchecked.
    EXPECT_EQ(UnitChecksFromBytes(stored, 5), (UnitChecks{false, true, false, true, false, false, false}));
    // Two bytes, 7 and 0, are given. The 1 that follows in memory must not be read, so the third
    // unit stays unchecked.
    EXPECT_EQ(UnitChecksFromBytes(stored + 1, 2), (UnitChecks{true, false, false, false, false, false, false}));
    // With a size of 0 the null pointer is not an error and leaves each unit unchecked.
    EXPECT_EQ(UnitChecksFromBytes(nullptr, 0), UnitChecks{});
}

TEST(DateArith, IsUsableDateFormat)
{
    // Digits between the percent sign and its letter are a width: 999 is accepted, while ten
    // digits, too many for a 32-bit int, are refused. Text without any conversion is usable. "%%%"
    // is refused because the first two signs form a pair and the third is left without a letter.
    const struct
    {
        const char* format;
        bool readable;
    } cases[] = {
        {"%d.%m.%Y %H:%M:%S", true},
        {"%d.%m.%Y", true},
        {"abc", true},
        {"%%", true},
        {"%5%", true},
        {"100%%", true},
        {"%999Y", true},
        {"%9999999999Y", false},
        {"", false},
        {"%", false},
        {"%d.%m.%", false},
        {"%5", false},
        {"%%%", false},
        {"%Y %12", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUsableDateFormat(c.format), c.readable) << '"' << c.format << '"';
}

// fuzz_datetime: "%e" in the date format asserted in wxDateTime::Format for a date
// outside 1970-2038, which the toolkit formats itself; "%-" at the end of the format
// even made it read past the format's end.
TEST(DateFormatFindings, DateFormatsThatTheToolkitCannotWriteForEveryYearAreRefused)
{
    // Covers single conversions that are refused as well as flags such as "-", "_", "#" and "^"
    // and the modifiers E and O, also after a width as in "%3-d". One such piece refuses the whole
    // format, even after a usable start.
    for (const char* format : {"%Y-%e-%dT%H:%M:%S%z", "%e", "%F", "%T", "%D", "%R", "%n", "%t", "%-d", "% d", "%+Y",
                               "%_H", "%Ey", "%Od", "%#Y", "%^a", "%q", "%d.%m.%Y %-", "%3-d"})
        EXPECT_FALSE(IsUsableDateFormat(format)) << '"' << format << '"';
}

TEST(DateFormatFindings, UsableDateFormatsWriteEveryYearWithoutAssertion)
{
    // Each character becomes a conversion of its own, the percent sign as "%%". A conversion newly
    // allowed by IsUsableDateFormat belongs here and in the same list of the next test.
    const wxString conversions = "%ABGHIMSUVWXYZabcdgjlmpwxyz";
    std::vector<wxString> formats = {"%d.%m.%Y %H:%M:%S", "%d.%m.%Y %H:%M:%S.%l", "%5%", "%999Y"};
    for (wxUniChar conversion : conversions)
    {
        formats.push_back(wxString("%") + conversion);
        // The second form adds a width and puts text on both sides, so the conversion is not the
        // last thing in the format.
        formats.push_back(wxString("[%3") + conversion + "]");
    }
    // The first and last allowed years, a leap day, and years before 1970 and after 2037, which
    // the toolkit formats itself.
    const wxDateTime dates[] = {wxDateTime(1, wxDateTime::Jan, 1, 0, 0, 0), wxDateTime(15, wxDateTime::Jun, 1900, 12),
                                wxDateTime(29, wxDateTime::Feb, 2020, 23, 59, 59),
                                wxDateTime(1, wxDateTime::Mar, 2100, 1, 2, 3),
                                wxDateTime(31, wxDateTime::Dec, 9999, 23, 59, 59)};
    for (const wxString& format : formats)
    {
        ASSERT_TRUE(IsUsableDateFormat(format)) << '"' << format << '"';
        for (const wxDateTime& date : dates)
        {
            // Made anew for each format and date, so a count belongs to the one call below.
            AssertionCounter assertions;
            // Calls the toolkit directly, because the point is that a format passed by
            // IsUsableDateFormat raises no assertion there.
            const wxString text = date.Format(format, wxDateTime::Local);
            EXPECT_EQ(assertions.Count(), 0) << '"' << format << "\" for the year " << date.GetYear();
        }
    }
}

// fuzz_datetime: "%10l" read ten digits as the milliseconds, which the toolkit stores
// without a range check and then asserts on; a usable format reads any text without one.
TEST(DateFormatFindings, UsableDateFormatsReadLongNumbersWithoutAssertion)
{
    const wxString conversions = "%ABGHIMSUVWXYZabcdgjlmpwxyz";
    for (wxUniChar conversion : conversions)
        for (const char* width : {"", "3", "4", "10", "999"})
        {
            const wxString format = wxString("%") + width + conversion;
            // Some widths are not allowed for some conversions, and nothing is promised for those.
            // Skipping them here is why two of them are checked by name at the end.
            if (!IsUsableDateFormat(format))
                continue;
            // Twenty nines are more than 64 bits hold, and the last text is the value 1 behind
            // twelve zeros, so both large values and long texts are tried.
            for (const char* text : {"111019", "99999999999999999999", "65536000", "0000000000001"})
            {
                AssertionCounter assertions;
                WallTime date{};
                // The answer is ignored on purpose: the text may be refused or read, as long as no
                // assertion is raised.
                ReadDate(text, format, wxDateTime(1, wxDateTime::Jan, 2000), date);
                EXPECT_EQ(assertions.Count(), 0) << '"' << format << "\" reading \"" << text << '"';
            }
        }
    // Three digits reach at most 999, which is a valid number of milliseconds; ten digits can go
    // far beyond it.
    EXPECT_FALSE(IsUsableDateFormat("%10l"));
    EXPECT_TRUE(IsUsableDateFormat("%3l"));
}
