#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/io/json.h"

namespace velkor {

/// Stands in for a social network's SDK, as a world's service. It records its calls on the native bridge.
class SocialSdk {
public:
    static constexpr const char* NativeComponent = "social";

    /// Completes in the next frame.
    void Init(std::function<void()> onInitialized);
    bool IsInitialized() const { return _initialized; }

    void ActivateApp();
    void ClearDataProcessingOptions();
    void SetAdvertiserTrackingEnabled(bool enabled);
    void LogPurchase(double amount, const std::string& currency, const Json& parameters);

    /// Whether the SDK counts purchases by itself.
    bool AutoLogAppEventsEnabled() const { return _autoLogAppEvents; }
    void SetAutoLogAppEventsEnabled(bool enabled);

    Event<> SettingsChanged;

private:
    bool _initialized = false;
    bool _autoLogAppEvents = false;
};

}  // namespace velkor
