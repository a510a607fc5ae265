/*
 * Checks date arithmetic done on counts of seconds since 1970 in 64 bits, and the date formats
 * that may be handed to wxDateTime. SplitDifference turns two counts into texts per unit,
 * ParseUnitValue reads a typed number, and ShiftSeconds moves a count within the years 1 to 9999
 * of a time zone. Results are compared as UTC text where possible, so that the machine's zone has
 * no influence. The last tests run wxDateTime itself with formats that IsUsableDateFormat accepts
 * and count the assertions it raises.
 */
#include "datetime/date_arith.h"
#include "tests/unit/toolkit_watch.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

// Shows wxString values as text in test failures.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

namespace
{
// Holds every field down to the second, so two counts with the same text are the same second.
const char* const kFormat = "%d.%m.%Y %H:%M:%S";

// The text of a count in UTC, so that the results do not depend on the machine's time zone.
wxString UtcText(std::int64_t seconds)
{
    // wxDateTime counts in milliseconds, hence the factor of 1000. The product must fit in 64
    // bits, so this helper suits dates up to the year 10000 used here but not the extreme counts
    // further down.
    return wxDateTime(wxLongLong(static_cast<wxLongLong_t>(seconds) * 1000)).Format(kFormat, wxDateTime::UTC);
}

// Counts of a few instants (UTC), each checked against its text below.
const std::int64_t k1900 = -2208988800;      // 01.01.1900 00:00:00
const std::int64_t k2021 = 1609459200;       // 01.01.2021 00:00:00
// The largest signed 32-bit number; one second more needs a wider type.
const std::int64_t k2038Last = 2147483647;   // 19.01.2038 03:14:07
const std::int64_t k2100 = 4102444800;       // 01.01.2100 00:00:00

// The order is seconds first and weeks last, the same as the index into UnitTexts. Five flags of
// one type can be swapped without a compiler error, so keep to this order.
UnitChecks Checks(bool seconds, bool minutes, bool hours, bool days, bool weeks)
{
    return {seconds, minutes, hours, days, weeks};
}
}

TEST(DateArith, CountsOfTheTestInstants)
{
    // The other tests build on these constants, so a wrong one should show up here first.
    EXPECT_EQ(UtcText(k1900), "01.01.1900 00:00:00");
    EXPECT_EQ(UtcText(k2021), "01.01.2021 00:00:00");
    EXPECT_EQ(UtcText(k2038Last), "19.01.2038 03:14:07");
    EXPECT_EQ(UtcText(k2100), "01.01.2100 00:00:00");
}

TEST(DateArith, SecondsFromMillisecondsRoundsDown)
{
    // Plain integer division cuts towards zero and would turn -1 and -999 into 0 and -1001 into
    // -1. Rounding down gives -1, -1 and -2, so an instant before 1970 falls into the second that
    // contains it.
    const struct
    {
        std::int64_t milliseconds;
        std::int64_t seconds;
    } cases[] = {
        {0, 0}, {999, 0}, {1000, 1}, {1500, 1}, {-1, -1}, {-999, -1}, {-1000, -1}, {-1001, -2},
        {-2208988800000, -2208988800}, {4102444800500, 4102444800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsFromMilliseconds(c.milliseconds), c.seconds) << c.milliseconds;
}

TEST(DateArith, SplitDifference)
{
    // The checked units share out the distance from the largest to the smallest. With hours and
    // seconds checked, 93784 gives 26 hours (93600) and the remaining 184 seconds; with days alone
    // it gives 1 and the rest is dropped. An unchecked unit gives an empty text, a checked one
    // without a share gives "0". Swapping the two dates changes nothing. From 1900 to 2100 there
    // are 73049 days, which is 10435 weeks and 4 days.
    const struct
    {
        std::int64_t first;
        std::int64_t second;
        UnitChecks checked;
        UnitTexts texts; // seconds, minutes, hours, days, weeks
    } cases[] = {
        // 1 day, 2 hours, 3 minutes and 4 seconds.
        {k2021, k2021 + 93784, Checks(true, false, true, false, false), {"184", "", "26", "", ""}},
        {k2021, k2021 + 93784, Checks(false, false, false, true, false), {"", "", "", "1", ""}},
        {k2021, k2021 + 93784, Checks(true, true, true, true, true), {"4", "3", "2", "1", "0"}},
        {k2021 + 93784, k2021, Checks(true, true, true, true, true), {"4", "3", "2", "1", "0"}},
        {k2021, k2021 + 93784, Checks(false, false, false, false, false), {"", "", "", "", ""}},
        {k2021, k2021, Checks(true, true, true, true, true), {"0", "0", "0", "0", "0"}},
        // Before the epoch and past 2038, and beyond 32 bits.
        {k1900, k2100, Checks(true, false, false, false, false), {"6311433600", "", "", "", ""}},
        {k2100, k1900, Checks(false, false, false, true, true), {"", "", "", "4", "10435"}},
        {-1, 1, Checks(true, false, false, false, false), {"2", "", "", "", ""}},
    };
    for (const auto& c : cases)
    {
        const UnitTexts texts = SplitDifference(c.first, c.second, c.checked);
        for (int unit = 0; unit < kUnitCount; ++unit)
            EXPECT_EQ(texts[unit], c.texts[unit]) << c.first << " to " << c.second << ", unit " << unit;
    }
}

TEST(DateArith, SplitDifferenceOfTheExtremeCounts)
{
    // The distance is 2^64 - 1, twice what a signed 64-bit number can hold, so it has to be
    // computed and printed unsigned.
    const UnitTexts texts = SplitDifference(std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max(),
                                            Checks(true, false, false, false, false));
    EXPECT_EQ(texts[0], "18446744073709551615");
}

TEST(DateArith, ParseUnitValue)
{
    // A leading blank and a sign are accepted, but nothing may follow the digits, not even a
    // blank. The value must fit in 32 signed bits: 2147483647 parses and 2147483648 does not. The
    // value in a failing row is not compared.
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
        // A starting value found in no row shows whether a failed parse left the output alone.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseUnitValue(c.text, value), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(value, c.parses ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(DateArith, ShiftAcrossTheNewYearAndBack)
{
    std::int64_t earlier = 0;
    // The direction gives the sign of the span: 90 seconds back from midnight is 23:58:30 of the
    // day before. The second call starts from this result, so the round trip must end at the first
    // instant.
    ASSERT_TRUE(ShiftSeconds(k2021, 90, -1, 0, earlier));
    EXPECT_EQ(UtcText(earlier), "31.12.2020 23:58:30");
    std::int64_t later = 0;
    ASSERT_TRUE(ShiftSeconds(earlier, 90, 1, 0, later));
    EXPECT_EQ(UtcText(later), "01.01.2021 00:00:00");
}

TEST(DateArith, ShiftAcross2038AndBefore1970)
{
    // A negative span turns the direction round: -3600 seconds backwards from 1900 lands one hour
    // later. The last row goes 181 days and 12 hours on from 1 January 2021, which is noon on 1
    // July.
    const struct
    {
        std::int64_t count;
        std::int64_t span;
        int direction;
        const char* text;
    } cases[] = {
        {k2038Last, 1, 1, "19.01.2038 03:14:08"},
        {k2038Last, 14 * 86400, 1, "02.02.2038 03:14:07"},
        {k2038Last + 86400, 2 * 86400, -1, "18.01.2038 03:14:07"},
        {0, 1, -1, "31.12.1969 23:59:59"},
        {0, 86400, -1, "31.12.1969 00:00:00"},
        {k1900, -3600, -1, "01.01.1900 01:00:00"},
        {k1900, k2100 - k1900, 1, "01.01.2100 00:00:00"},
        {k2100, k2100 - k1900, -1, "01.01.1900 00:00:00"},
        // A summer date: the texts in UTC ignore the machine's daylight saving time.
        {k2021, 181 * 86400 + 43200, 1, "01.07.2021 12:00:00"},
    };
    for (const auto& c : cases)
    {
        std::int64_t shifted = 0;
        ASSERT_TRUE(ShiftSeconds(c.count, c.span, c.direction, 0, shifted)) << c.text;
        EXPECT_EQ(UtcText(shifted), c.text);
    }
}

TEST(DateArith, ShiftStaysWithinTheYears1To9999OfTheTimeZone)
{
    // Zones on both sides of UTC, and one with a half hour, because the limits are meant for the
    // clock on the wall.
    for (std::int64_t zoneOffset : {0, 3 * 3600, -5 * 3600, 14 * 3600, -11 * 3600, 5 * 3600 + 1800})
    {
        const wxDateTime::TimeZone zone = wxDateTime::TimeZone::Make(zoneOffset);
        // The limits are wall clock seconds and the offset is added to UTC to get wall time, so it
        // is subtracted here. At an offset of three hours the first allowed count lies 10800
        // seconds before kFirstWallSecond.
        const std::int64_t first = kFirstWallSecond - zoneOffset;
        const std::int64_t last = kLastWallSecond - zoneOffset;
        std::int64_t shifted = 0;
        // Landing exactly on the first or last second is still allowed.
        ASSERT_TRUE(ShiftSeconds(first + 10, 10, -1, zoneOffset, shifted)) << zoneOffset;
        EXPECT_EQ(wxDateTime(wxLongLong(shifted * 1000)).Format(kFormat, zone), "01.01.0001 00:00:00");
        ASSERT_TRUE(ShiftSeconds(last - 10, 10, 1, zoneOffset, shifted)) << zoneOffset;
        EXPECT_EQ(wxDateTime(wxLongLong(shifted * 1000)).Format(kFormat, zone), "31.12.9999 23:59:59");

        // A refused shift must leave the output as it was, so one marker value serves all three
        // calls. The third call steps back by -1, which is one second forward past the end.
        shifted = 42;
        EXPECT_FALSE(ShiftSeconds(first, 1, -1, zoneOffset, shifted)) << zoneOffset;
        EXPECT_FALSE(ShiftSeconds(last, 1, 1, zoneOffset, shifted)) << zoneOffset;
        EXPECT_FALSE(ShiftSeconds(last, -1, -1, zoneOffset, shifted)) << zoneOffset;
        EXPECT_EQ(shifted, 42);
    }
}

TEST(DateArith, ShiftRefusesCountsThatOverflow)
{
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t shifted = 0;
    // One step beyond either end of the 64-bit range must be noticed before the sum is formed.
    EXPECT_FALSE(ShiftSeconds(max, 1, 1, 0, shifted));
    EXPECT_FALSE(ShiftSeconds(min, 1, -1, 0, shifted));
    // The lowest 64-bit number has no positive counterpart, so it cannot simply be negated for the
    // backward direction.
    EXPECT_FALSE(ShiftSeconds(0, min, -1, 0, shifted));
    // This sum still fits in 64 bits and is refused because it lies beyond the year 9999.
    EXPECT_FALSE(ShiftSeconds(0, max, 1, 0, shifted));
    // The largest span the five fields can give reaches far past the year 9999.
    const std::int64_t largestSpan = 2147483647LL * (1 + 60 + 3600 + 86400 + 604800);
    // This span is about 1.5e15 seconds, which fits easily in 64 bits, so it is the year range
    // that refuses it in both directions.
    EXPECT_FALSE(ShiftSeconds(k2021, largestSpan, 1, 0, shifted));
    EXPECT_FALSE(ShiftSeconds(k2021, largestSpan, -1, 0, shifted));
}

TEST(DateArith, TheYearRangeIsWhatTheDateClassParsesBack)
{
    // Ties both constants to the text form: the first and last second can be written and read
    // again, while one second later the year has five digits and the reading fails.
    const struct
    {
        std::int64_t count;
        const char* text;
        bool parses;
    } cases[] = {
        {kFirstWallSecond, "01.01.0001 00:00:00", true},
        {kLastWallSecond, "31.12.9999 23:59:59", true},
        {kLastWallSecond + 1, "01.01.10000 00:00:00", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UtcText(c.count), c.text);
        wxDateTime date;
        wxString::const_iterator end;
        // The date passed in supplies fields missing from the text, and end receives the place
        // where the reading stopped.
        EXPECT_EQ(date.ParseFormat(c.text, kFormat, wxDateTime::Now(), &end), c.parses) << c.text;
    }
}

TEST(DateArith, DifferenceOf1900And2100AsTheDateClassReadsThem)
{
    // Outside 1970 to 2037 the date class reads local time at the zone's standard offset,
    // so the distance is exact in every time zone.
    wxDateTime first;
    wxDateTime second;
    wxString::const_iterator end;
    ASSERT_TRUE(first.ParseFormat("01.01.1900 00:00:00", kFormat, wxDateTime::Now(), &end));
    ASSERT_TRUE(second.ParseFormat("01.01.2100 00:00:00", kFormat, wxDateTime::Now(), &end));
    // The first GetValue gives the milliseconds as a wxLongLong, the second the plain integer
    // inside it.
    const UnitTexts texts = SplitDifference(SecondsFromMilliseconds(first.GetValue().GetValue()),
                                            SecondsFromMilliseconds(second.GetValue().GetValue()),
                                            Checks(true, false, false, false, false));
    // The same distance as between k1900 and k2100, here reached through local time.
    EXPECT_EQ(texts[0], "6311433600");
}

TEST(DateArith, UnitChecksFromBytes)
{
    // The first five bytes become the flags and any value but zero counts as checked, so 7 does
    // too. The last two bytes are ignored. With fewer than five bytes the missing flags stay
    // unchecked, and a null pointer is fine when the size is 0.
    const unsigned char stored[] = {0, 7, 0, 1, 0, 1, 1};
    const UnitChecks all = UnitChecksFromBytes(stored, sizeof stored);
    EXPECT_EQ(all, (UnitChecks{false, true, false, true, false}));
    EXPECT_EQ(UnitChecksFromBytes(stored + 1, 2), (UnitChecks{true, false, false, false, false}));
    EXPECT_EQ(UnitChecksFromBytes(nullptr, 0), UnitChecks{});
}

TEST(DateArith, IsUsableDateFormat)
{
    // A percent sign must be completed. In "%%%" the first two make a literal percent and the
    // third is left dangling, so the format is refused. A width of three digits passes, ten digits
    // do not. Text without a conversion is usable, but an empty format is not.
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
    // One refused conversion spoils the whole format, as in the first entry. The list covers
    // conversions such as %e and %F, the flags and modifiers placed before a letter, and a flag
    // that follows a width.
    for (const char* format : {"%Y-%e-%dT%H:%M:%S%z", "%e", "%F", "%T", "%D", "%R", "%n", "%t", "%-d", "% d", "%+Y",
                               "%_H", "%Ey", "%Od", "%#Y", "%^a", "%q", "%d.%m.%Y %-", "%3-d"})
        EXPECT_FALSE(IsUsableDateFormat(format)) << '"' << format << '"';
}

TEST(DateFormatFindings, UsableDateFormatsWriteEveryYearWithoutAssertion)
{
    // Each character is tried bare and with a width of 3 between brackets, which with the four
    // fixed formats makes 58. A conversion newly accepted by IsUsableDateFormat should be added
    // here and in the next test.
    const wxString conversions = "%ABGHIMSUVWXYZabcdgjlmpwxyz";
    std::vector<wxString> formats = {"%d.%m.%Y %H:%M:%S", "%d.%m.%Y %H:%M:%S.%l", "%5%", "%999Y"};
    for (wxUniChar conversion : conversions)
    {
        formats.push_back(wxString("%") + conversion);
        formats.push_back(wxString("[%3") + conversion + "]");
    }
    // Years on both sides of 1970 to 2038 as well as within it, including both ends of the allowed
    // range and a leap day.
    const wxDateTime dates[] = {wxDateTime(1, wxDateTime::Jan, 1, 0, 0, 0), wxDateTime(15, wxDateTime::Jun, 1900, 12),
                                wxDateTime(29, wxDateTime::Feb, 2020, 23, 59, 59),
                                wxDateTime(1, wxDateTime::Mar, 2100, 1, 2, 3),
                                wxDateTime(31, wxDateTime::Dec, 9999, 23, 59, 59)};
    for (const wxString& format : formats)
    {
        ASSERT_TRUE(IsUsableDateFormat(format)) << '"' << format << '"';
        for (const wxDateTime& date : dates)
        {
            // Created before Format runs, and anew for each date, so that a failure names one
            // format and one year.
            AssertionCounter assertions;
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
            // Some pairs of width and conversion are refused, such as "%10l", and a refused format
            // makes no promise. The two checks at the end keep this skip from hiding a change for
            // that conversion.
            if (!IsUsableDateFormat(format))
                continue;
            // Twenty nines exceed 64 bits, and the last text has thirteen digits but a small
            // value, so both size and length are tried.
            for (const char* text : {"111019", "99999999999999999999", "65536000", "0000000000001"})
            {
                AssertionCounter assertions;
                wxDateTime date;
                // Whether the text parses does not matter, so the result is dropped. The fixed
                // reference date keeps the test independent of the current day.
                date.ParseFormat(text, format, wxDateTime(1, wxDateTime::Jan, 2000));
                EXPECT_EQ(assertions.Count(), 0) << '"' << format << "\" reading \"" << text << '"';
            }
        }
    EXPECT_FALSE(IsUsableDateFormat("%10l"));
    EXPECT_TRUE(IsUsableDateFormat("%3l"));
}
