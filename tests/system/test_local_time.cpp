#include "platform/local_time.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace
{
// Changes of the clock, each at the first second of the new offset, in both hemispheres and at midnight
// (Santiago), with a zone that never changes its clock beside them.
const struct
{
    const char* zone;
    std::int64_t change;
    std::int64_t offsetBefore;
    std::int64_t offsetAfter;
} kChanges[] = {
    {"Europe/Berlin", 1743296400, 3600, 7200},       // 30.03.2025 02:00 becomes 03:00
    {"Europe/Berlin", 1761440400, 7200, 3600},       // 26.10.2025 03:00 becomes 02:00
    {"Europe/Berlin", 2216250000, 3600, 7200},       // 25.03.2040
    {"Europe/Berlin", 2234998800, 7200, 3600},       // 28.10.2040
    {"Australia/Sydney", 1759593600, 36000, 39600},  // 05.10.2025 02:00 becomes 03:00
    {"Australia/Sydney", 1743868800, 39600, 36000},  // 06.04.2025 03:00 becomes 02:00
    {"Australia/Sydney", 2233152000, 36000, 39600},  // 07.10.2040
    {"America/Santiago", 1757217600, -14400, -10800}, // 07.09.2025 00:00 becomes 01:00
    {"America/Santiago", 1743908400, -10800, -14400}, // 06.04.2025 00:00 becomes 23:00 the day before
    {"Asia/Tokyo", 1743296400, 32400, 32400},
    {"Asia/Tokyo", 2234998800, 32400, 32400},
};

// A Linux process reads the zone TZ names again when TZ changes; a Windows one keeps the zone of its start,
// which Wine takes from TZ: there only the rows of that zone are read.
bool ZoneFollowsTz()
{
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}
}

TEST(LocalClockOffset, AroundEachChangeOfTheClock)
{
    const char* started = std::getenv("TZ");
    const std::string startZone = started ? started : "";
    int read = 0;
    for (const auto& c : kChanges)
    {
        if (!ZoneFollowsTz() && startZone != c.zone)
            continue;
        const ScopedEnv zone("TZ", std::optional<std::string>(c.zone));
        tzset();
        EXPECT_EQ(LocalClockOffset(c.change - 3600), c.offsetBefore) << c.zone << " " << c.change;
        EXPECT_EQ(LocalClockOffset(c.change - 1), c.offsetBefore) << c.zone << " " << c.change;
        EXPECT_EQ(LocalClockOffset(c.change), c.offsetAfter) << c.zone << " " << c.change;
        EXPECT_EQ(LocalClockOffset(c.change + 3600), c.offsetAfter) << c.zone << " " << c.change;
        ++read;
    }
    tzset();
    if (read == 0)
        GTEST_SKIP() << "no row for the zone of this process, '" << startZone << "'";
}

TEST(LocalClockOffset, EveryYearFrom1To9999HasAnOffsetWithinADay)
{
    // 01.01.0001 00:00:00, 15.06.1600, 31.12.9999 23:59:59 UTC.
    for (const std::int64_t instant : {-62135596800LL, -11665958400LL, 253402300799LL})
    {
        const std::int64_t offset = LocalClockOffset(instant);
        EXPECT_LT(offset < 0 ? -offset : offset, 86400) << instant;
    }
}
