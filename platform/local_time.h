#pragma once

#include <cstdint>

// How far the system's local clock is ahead of UTC at an instant (seconds since 01.01.1970 00:00:00 UTC),
// in seconds, by the time zone's rules as they stand at the call: on Linux the zone TZ names now (or
// /etc/localtime), on Windows the system's time zone with the rules Windows keeps for that instant's year.
std::int64_t LocalClockOffset(std::int64_t instant);
