/*
 * Lays remotely configured values over the local input and assist settings, once at start and
 * again after each remote change. Both Init methods go through KeepApplied, which calls the Update
 * of the current override record.
 */
#include "data/remote/config_overrides.h"

namespace velkor {

namespace {

// The target is captured by reference, so it must outlive the returned subscription.
template <typename Override>
Subscription KeepApplied(IRemoteConfig& remoteConfig, auto& target) {
    // Fetches the record anew on each call, so a change is applied from the current values.
    const auto apply = [&target] { Override::Get().Update(target); };
    // The first read makes the record's factory, which therefore hears of each change before we do.
    apply();
    return remoteConfig.Changed().Subscribe(apply);
}

}  // namespace

Subscription InputConfigOverride::Init(IRemoteConfig& remoteConfig, InputConfig& inputConfig) {
    return KeepApplied<InputConfigOverride>(remoteConfig, inputConfig);
}

// Absent optionals and empty names count as not set, and their settings are left alone.
void InputConfigOverride::Update(InputConfig& inputConfig) const {
    if (accelerometer) inputConfig.OverrideAccelerometer(*accelerometer);
    if (leftRight) inputConfig.OverrideLeftRight(*leftRight);
    if (activeControls) inputConfig.OverrideActiveControls(*activeControls);
    if (!defaultControl.empty()) inputConfig.OverrideDefaultControl(defaultControl);
    if (!alternativeTutorialControl.empty())
        inputConfig.OverrideAlternativeTutorialControl(alternativeTutorialControl);
}

Subscription AssistConfigOverride::Init(IRemoteConfig& remoteConfig, AssistConfig& assistConfig) {
    return KeepApplied<AssistConfigOverride>(remoteConfig, assistConfig);
}

// Each section is optional, and only its default level is passed on.
void AssistConfigOverride::Update(AssistConfig& assistConfig) const {
    if (track) assistConfig.OverrideTrack(track->defaultLevel);
    if (steering) assistConfig.OverrideSteering(steering->defaultLevel);
    if (brake) assistConfig.OverrideBrake(brake->defaultLevel);
    if (hudBrake) assistConfig.OverrideHudBrake(hudBrake->defaultLevel);
}

}  // namespace velkor
