#pragma once

/// Local answers for the components behind the native bridge that the game asks questions of. The others need
/// no stand-in, since the bridge's record of their calls is all that they would do.
namespace velkor {

/// Counts sessions and keeps an install id in the preferences. The device has no advertising id.
void InstallAnalyticsStandIn();

/// Asks for consent where the device's region requires it, and keeps the answer in the preferences.
void InstallConsentStandIn();

}  // namespace velkor
