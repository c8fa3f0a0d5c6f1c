/*
 * Keeps a clock that follows the device's time plus a stored offset, as long as the device's clock
 * has not been changed. Starting up reuses the offset if the detector agrees, then asks both time
 * services. The update loop accepts an answer, which renews the offset, the detector's reference
 * and the preferences together. When the detector objects, the clock falls back on the last valid
 * time.
 */
#include "foundation/time/app_date_time.h"

#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "foundation/module_data.h"
#include "foundation/singleton.h"
#include "foundation/time/date_changed_detector.h"
#include "foundation/time/time_services.h"

namespace velkor {
namespace {

constexpr std::string_view LatestValidTimeKey = "AppDateTime_LatestValidTime";
constexpr std::string_view ServerOffsetKey = "AppDateTimeServerOffset";
constexpr std::string_view LastSessionKey = "last_seconds_timestamp_device_session_date";
constexpr TimeSpan SaveInterval = TimeSpan::FromMinutes(10);

DateTime DeviceNow() {
    return Service<WallClock>().UtcNow();
}

DateTime StoredOrNow(std::string_view key) {
    // Text that is missing or unreadable yields the device's present time.
    return DateTime::TryParse(Service<Preferences>().GetString(key)).value_or(DeviceNow());
}

// Kept apart from the clock, so listeners can subscribe without creating one.
struct ValidationEvents {
    Event<bool> Changed;
};

/// Keeps the difference between the device's clock and the time services'.
class TrustedClock : public AutoCreateManager<TrustedClock> {
public:
    DateTime GetUtcNow() const { return _validated ? DeviceNow() + _serverOffset : _lastValidTime; }
    bool Validated() const { return _validated; }

private:
    void OnCreate() override {
        Persistent::OnCreate();
        _onPause = World::Current().PauseChanged.Subscribe([this](bool paused) { OnPause(paused); });
        const auto offset = TimeSpan::TryParse(Service<Preferences>().GetString(ServerOffsetKey));
        // An offset only holds for the device clock it was measured against, so it is reused only
        // while the boot time still matches.
        if (offset && _detector.IsDateSameSinceLastValidation()) Trust(*offset);
    }

    void OnDestroy() override { _onPause.Reset(); }

    void OnStart() override {
        CheckTime();
        SyncClock();
    }

    void OnUpdate() override {
        // NTP takes precedence when both services have answered.
        const auto serverTime = _ntpClock.ServerTime() ? _ntpClock.ServerTime() : _httpClock.ServerTime();
        if (_waitingClock && serverTime) Accept(*serverTime);
        // While not validated the difference is zero, so nothing is saved.
        if (GetUtcNow() - _lastValidTime > SaveInterval) SaveLastValidTime();
    }

    void OnPause(bool paused) {
        if (!paused) {
            if (!_validated) SyncClock();
            CheckTime();
        }
        // Comes after `CheckTime`, so on resuming, a time from a changed device clock is not
        // stored as valid.
        SaveLastValidTime();
    }

    void SyncClock() {
        _waitingClock = true;
        StartRoutine(_ntpClock.Sync());
        StartRoutine(_httpClock.Sync());
    }

    void CheckTime() {
        if (!_detector.IsDateSameSinceLastValidation()) SetValidated(false);
    }

    void Accept(DateTime serverTime) {
        // Ends the wait, so a later answer from the other service does not replace this one.
        _waitingClock = false;
        // With the server at 12:00:05 and the device at 12:00:00, the offset is +5 s.
        Trust(serverTime - DeviceNow());
        _detector.ValidateDate();
        Service<Preferences>().SetString(ServerOffsetKey, _serverOffset.ToString());
        Service<Preferences>().Save();
    }

    void Trust(TimeSpan serverOffset) {
        _serverOffset = serverOffset;
        SetValidated(true);
        // Must follow `SetValidated`, as saving does nothing while the clock is not validated.
        SaveLastValidTime();
    }

    void SetValidated(bool validated) {
        // The flag changes before the event is raised, so listeners already see the new state, and
        // setting the same state again raises nothing.
        if (std::exchange(_validated, validated) != validated)
            AppDateTime::OnValidationChanged().Raise(validated);
    }

    void SaveLastValidTime() {
        if (!_validated) return;
        _lastValidTime = GetUtcNow();
        Service<Preferences>().SetString(LatestValidTimeKey,
                                         _lastValidTime.ToString("yyyy-MM-ddTHH:mm:ss.fffffffZ"));
    }

    NtpClock _ntpClock;
    HTTPClock _httpClock;
    DateChangedDetector _detector;
    DateTime _lastValidTime = StoredOrNow(LatestValidTimeKey);
    TimeSpan _serverOffset;  ///< server time minus device time
    bool _waitingClock = false;
    bool _validated = false;
    Subscription _onPause;
};

/// Null when the device's clock is to be taken as it is: no time service is set, or the world is ending.
const TrustedClock* FindClock() {
    return ModuleData::Load<TimeServiceData>().IsEmpty() ? nullptr : TrustedClock::Instance();
}

}  // namespace

void AppDateTime::Initialize() {
    FindClock();
}

DateTime AppDateTime::UtcNow() {
    const TrustedClock* clock = FindClock();
    return clock ? clock->GetUtcNow() : DeviceNow();
}

bool AppDateTime::Validated() {
    const TrustedClock* clock = FindClock();
    // Without a clock of its own, the device's time counts as validated.
    return !clock || clock->Validated();
}

const Event<bool>& AppDateTime::OnValidationChanged() {
    return Service<ValidationEvents>().Changed;
}

void VelkorLastSessionUtils::Save() {
    Service<Preferences>().SetString(LastSessionKey, DeviceNow().ToString());
    Service<Preferences>().Save();
}

DateTime VelkorLastSessionUtils::Load() {
    return StoredOrNow(LastSessionKey);
}

}  // namespace velkor
