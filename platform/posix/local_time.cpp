#include "platform/local_time.h"

#include <ctime>

std::int64_t LocalClockOffset(std::int64_t instant)
{
    // localtime_r reads TZ only once; a TZ changed since must be read again.
    ::tzset();
    const std::time_t time = static_cast<std::time_t>(instant);
    std::tm local{};
    if (!::localtime_r(&time, &local))
        return 0;
    return local.tm_gmtoff;
}
