/*
 * Turns each SDK call into a record on the native bridge under the "social" component. Its only
 * state is whether it has started and whether it logs events by itself.
 */
#include "services/social/social_sdk.h"

#include "engine/scene/world.h"
#include "platform/system/native_bridge.h"

namespace velkor {
namespace {

void Record(const std::string& method, std::vector<Json> arguments = {}) {
    Service<NativeBridge>().Call(SocialSdk::NativeComponent, method, std::move(arguments));
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitialized) {
    World::Current().Post([this, onInitialized = std::move(onInitialized)] {
        // Set before the callback, so that code inside it already sees the SDK as initialized. The
        // callback must not be empty, as it is called unchecked.
        _initialized = true;
        onInitialized();
    });
}

void SocialSdk::ActivateApp() {
    Record("activateApp");
}

void SocialSdk::ClearDataProcessingOptions() {
    Record("setDataProcessingOptions", {Json::Array()});
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("setAdvertiserTrackingEnabled", {enabled});
}

void SocialSdk::LogPurchase(double amount, const std::string& currency, const Json& parameters) {
    Record("logPurchase", {amount, currency, parameters});
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    // Changed before the event is raised, because listeners read the new value back from here.
    _autoLogAppEvents = enabled;
    SettingsChanged.Raise();
}

}  // namespace velkor
