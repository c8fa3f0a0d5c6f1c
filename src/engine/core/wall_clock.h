#pragma once

#include <functional>

#include "engine/core/date_time.h"

namespace velkor {

/// The operating system's clock. Game code asks its world's `Service<WallClock>()` instead.
DateTime SystemUtcNow();

/// The date and time on this device: the system's, unless it is given another source.
class WallClock {
public:
    DateTime UtcNow() const { return _source(); }

    /// How far the device's time zone is ahead of UTC now.
    TimeSpan UtcOffset() const;
    /// What a clock on the player's wall shows.
    DateTime LocalNow() const { return UtcNow() + UtcOffset(); }

    void SetSource(std::function<DateTime()> source) { _source = std::move(source); }
    void SetUtcOffset(TimeSpan offset) { _utcOffset = offset; }

private:
    std::function<DateTime()> _source = SystemUtcNow;
    std::optional<TimeSpan> _utcOffset;
};

}  // namespace velkor
