#pragma once

#include "datetime/wall_time.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The units of the date-time page by index: first the clock units, counted as elapsed time, then the
// calendar units, counted on the calendar in local wall-clock time.
enum DateUnit
{
    kSecondsUnit,
    kMinutesUnit,
    kHoursUnit,
    kDaysUnit,
    kWeeksUnit,
    kMonthsUnit,
    kYearsUnit,
};
constexpr int kUnitCount = 7;
constexpr std::array<std::int64_t, kDaysUnit> kSecondsPerClockUnit = {1, 60, 3600};

using UnitChecks = std::array<bool, kUnitCount>;
using UnitTexts = std::array<wxString, kUnitCount>;
using UnitValues = std::array<std::int32_t, kUnitCount>;

// The check states as stored, a byte per unit from seconds up: bytes beyond the units are ignored,
// missing ones read as unchecked (the five bytes of earlier versions leave months and years unchecked).
UnitChecks UnitChecksFromBytes(const void* bytes, size_t length);

// Reads a date field's text with the date-time format, the fields the format lacks taken from the default
// date. False for a text that does not give a date by the format, and for a date outside the years 1 to
// 9999 or with a second past 59. Text after a complete date is ignored.
bool ReadDate(const wxString& text, const wxString& format, const wxDateTime& defaultDate, WallTime& date);

// The date's text in the date-time format; empty for a format that the toolkit cannot write.
wxString DateText(const WallTime& date, const wxString& format);

// The texts of the value fields for the distance between two dates, in either order. From the earlier
// date, the largest checked calendar unit takes as many of itself as fit without passing the later date
// (a number of months is the same day so many months on, or that month's last day), then the next checked
// one from the date reached, and so on; the rest, the seconds elapsed from the date reached to the later
// one, goes into the checked clock units in the same way. What remains below the smallest checked unit is dropped, and the fields of unchecked
// units get empty texts.
UnitTexts SplitDifference(const WallTime& first, const WallTime& second, const UnitChecks& checked);

// A unit value: a whole base-10 number in the signed 32-bit range, with leading blanks
// and a sign allowed and nothing after the digits.
bool ParseUnitValue(const wxString& text, std::int32_t& value);

// result := date + direction × span (direction +1 or -1), the span given unit by unit: years, then months
// move the calendar date, each clamped to the month's last day, then weeks and days, keeping the time of
// day; then hours, minutes and seconds add elapsed time. Shifting the earlier date by the difference of
// SplitDifference gives the later one. False when a step leaves the years 1 to 9999.
bool ShiftedDate(const WallTime& date, const UnitValues& span, int direction, WallTime& result);

// False for the formats that wxDateTime refuses with an assertion: the empty format,
// one that ends inside a conversion ("%" or "%5" at its end), a conversion with flags
// or one that wxDateTime cannot write for every year ("%e", "%-d", "%Ey"), and widths
// of more than three digits, which would ask for gigabytes of text.
bool IsUsableDateFormat(const wxString& format);
