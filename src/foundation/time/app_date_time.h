#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace velkor {

/// The clock of the game's timers, which the player cannot set. Once a time service has answered it is the
/// device's clock corrected by the difference; until then it stands still at the last time it trusted.
/// With no service in `TimeServiceData` it simply is the world's `WallClock`.
namespace AppDateTime {

/// Starts the clock now and not on first use.
void Initialize();

DateTime UtcNow();

bool Validated();
inline bool Invalid() {
    return !Validated();
}
const Event<bool>& OnValidationChanged();

}  // namespace AppDateTime

namespace DateTimeExtensions {

inline DateTime FromEpoch(int64_t seconds) {
    return DateTime::FromUnixSeconds(static_cast<double>(seconds));
}

}  // namespace DateTimeExtensions

namespace Utils {

inline int32_t ToEpoch(DateTime date) {
    return static_cast<int32_t>(date.ToUnixSeconds());
}

}  // namespace Utils

/// When the game last ran, by the device's clock.
namespace VelkorLastSessionUtils {

void Save();
/// Now, when nothing readable is stored.
DateTime Load();

}  // namespace VelkorLastSessionUtils
}  // namespace velkor
