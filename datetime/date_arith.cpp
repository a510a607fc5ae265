/*
 * Does date arithmetic on signed 64-bit counts of seconds, without touching a window. Milliseconds
 * become seconds first; SplitDifference then breaks a distance into units, and ShiftSeconds moves
 * a count by a span and reports failure where the sum would overflow or leave the permitted years.
 * ParseUnitValue and IsUsableDateFormat test texts before they are used. The functions share no
 * state, and those with an output parameter write it only on success.
 */
#include "datetime/date_arith.h"

#include <limits>

UnitChecks UnitChecksFromBytes(const void* bytes, size_t length)
{
    // The braces set every unit to false, which is what units beyond length keep.
    UnitChecks checked{};
    for (size_t unit = 0; unit < length && unit < checked.size(); ++unit)
        checked[unit] = static_cast<const unsigned char*>(bytes)[unit] != 0;
    return checked;
}

std::int64_t SecondsFromMilliseconds(std::int64_t milliseconds)
{
    // Division rounds toward zero, one too high for a negative count with a remainder: -1 ms gives
    // 0 and is lowered to -1, while -1000 ms has no remainder and stays at -1.
    std::int64_t seconds = milliseconds / 1000;
    if (milliseconds % 1000 < 0)
        --seconds;
    return seconds;
}

UnitTexts SplitDifference(std::int64_t first, std::int64_t second, const UnitChecks& checked)
{
    // Unsigned subtraction gives the exact distance for any two counts.
    std::uint64_t rest = first < second ? static_cast<std::uint64_t>(second) - static_cast<std::uint64_t>(first)
                                        : static_cast<std::uint64_t>(first) - static_cast<std::uint64_t>(second);
    UnitTexts texts;
    // Larger units must go first, as each leaves its remainder to the next. With days and minutes
    // checked, 90061 seconds give 1 day, then 61 minutes from the remaining 3661, and the last
    // second is dropped.
    for (int unit = kUnitCount - 1; unit >= 0; --unit)
    {
        if (!checked[unit])
            continue;
        const std::uint64_t perUnit = static_cast<std::uint64_t>(kSecondsPerUnit[unit]);
        const std::uint64_t whole = rest / perUnit;
        rest -= whole * perUnit;
        texts[unit] = wxString::Format("%llu", static_cast<unsigned long long>(whole));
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

bool ShiftSeconds(std::int64_t count, std::int64_t span, int direction, std::int64_t zoneOffset,
                  std::int64_t& result)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
    if (direction < 0 && span == kMin)
        return false;
    const std::int64_t delta = direction < 0 ? -span : span;
    // The limits are moved by delta rather than the count, so the test itself cannot overflow.
    if ((delta > 0 && count > kMax - delta) || (delta < 0 && count < kMin - delta))
        return false;
    const std::int64_t shifted = count + delta;
    // The bounds are wall-clock seconds and the count is UTC: at an offset of 3600 the earliest
    // permitted count is kFirstWallSecond - 3600.
    if (shifted < kFirstWallSecond - zoneOffset || shifted > kLastWallSecond - zoneOffset)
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
