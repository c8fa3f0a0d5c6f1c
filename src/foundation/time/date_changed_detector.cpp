/*
 * Derives the boot moment as wall clock minus uptime. While both advance together it stands still;
 * setting the clock an hour ahead moves it an hour.
 */
#include "foundation/time/date_changed_detector.h"

#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "platform/system/device.h"

namespace velkor {
namespace {

constexpr std::string_view BootTimeKey = "AppDateTimeBoot";
constexpr TimeSpan Tolerance = TimeSpan::FromSeconds(10);

}  // namespace

DateTime DateChangedDetector::GetUtcBootTime() {
    return Service<WallClock>().UtcNow() - Service<Device>().Uptime();
}

void DateChangedDetector::ValidateDate() {
    _lastTrustableBootTime = GetUtcBootTime();
    Service<Preferences>().SetString(BootTimeKey, _lastTrustableBootTime.ToString());
}

bool DateChangedDetector::IsDateSameSinceLastValidation() const {
    // Compares in both directions, and a shift of exactly ten seconds already counts as a change.
    return (GetUtcBootTime() - _lastTrustableBootTime).Abs() < Tolerance;
}

DateTime DateChangedDetector::StoredBootTime() {
    // With nothing stored, the minimum date makes the comparison fail until `ValidateDate` runs.
    return DateTime::TryParse(Service<Preferences>().GetString(BootTimeKey)).value_or(DateTime::MinValue);
}

}  // namespace velkor
