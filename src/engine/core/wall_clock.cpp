/*
 * Converts the system clock to a DateTime and works out the local offset from UTC.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <ctime>

namespace velkor {

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch + TimeSpan::FromTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

TimeSpan WallClock::UtcOffset() const {
    if (_utcOffset) return *_utcOffset;
    // Asks for the offset at the clock's own time, so a replaced source also decides whether
    // daylight saving applies.
    const std::time_t now = UtcNow().ToUnixSeconds();
    std::tm local{};
    return localtime_r(&now, &local) ? TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff))
                                     : TimeSpan();
}

}  // namespace velkor
