#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The units of the date-time page by index: seconds, minutes, hours, days, weeks.
constexpr int kUnitCount = 5;
constexpr std::array<std::int64_t, kUnitCount> kSecondsPerUnit = {1, 60, 3600, 86400, 604800};

using UnitChecks = std::array<bool, kUnitCount>;
using UnitTexts = std::array<wxString, kUnitCount>;

// The check states as stored, a byte per unit from seconds up: bytes beyond the units
// are ignored, missing ones read as unchecked.
UnitChecks UnitChecksFromBytes(const void* bytes, size_t length);

// The dates the page writes, as wall-clock seconds counted from 01.01.1970 00:00:00:
// 01.01.0001 00:00:00 to 31.12.9999 23:59:59, the years wxDateTime both formats and parses.
constexpr std::int64_t kFirstWallSecond = -62135596800;
constexpr std::int64_t kLastWallSecond = 253402300799;

// Whole seconds since the epoch, rounded down, so an instant before the epoch counts
// in the second that holds it.
std::int64_t SecondsFromMilliseconds(std::int64_t milliseconds);

// The texts of the five value fields for the distance between two counts, in either
// order: the largest checked unit takes the whole units that fit, each smaller checked
// unit what remains, the rest below the smallest checked unit is dropped, and the
// fields of unchecked units get empty texts.
UnitTexts SplitDifference(std::int64_t first, std::int64_t second, const UnitChecks& checked);

// A unit value: a whole base-10 number in the signed 32-bit range, with leading blanks
// and a sign allowed and nothing after the digits.
bool ParseUnitValue(const wxString& text, std::int32_t& value);

// result := count + direction × span (direction +1 or -1). False when the result, seen
// at zoneOffset seconds east of UTC, falls outside kFirstWallSecond..kLastWallSecond.
bool ShiftSeconds(std::int64_t count, std::int64_t span, int direction, std::int64_t zoneOffset,
                  std::int64_t& result);

// False for the formats that wxDateTime refuses with an assertion: the empty format,
// one that ends inside a conversion ("%" or "%5" at its end), a conversion with flags
// or one that wxDateTime cannot write for every year ("%e", "%-d", "%Ey"), and widths
// of more than three digits, which would ask for gigabytes of text.
bool IsUsableDateFormat(const wxString& format);
