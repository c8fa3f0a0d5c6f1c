/*
 * Passes activations, tracking consent and purchases to the SocialSdk service, and keeps the SDK's
 * own purchase counting and the manual logging from both running. The logger starts as the null
 * one and is chosen again once the SDK is ready and at each settings change.
 */
#include "services/social/facebook_sdk_wrapper.h"

#include "engine/scene/world.h"
#include "services/social/social_sdk.h"

namespace velkor {

void FacebookAnalyticsLogger::LogPurchase(double amount, const std::string& currency,
                                          const Json& parameters) {
    Service<SocialSdk>().LogPurchase(amount, currency, parameters);
}

void FacebookSDKWrapper::Init(std::function<void()> completion) {
    SocialSdk& sdk = Service<SocialSdk>();
    // The callback runs later, when this wrapper may be gone. The reference is then null, and
    // nothing happens, not even the completion.
    sdk.Init([self = Ref(this), &sdk, completion = std::move(completion)] {
        if (!self) return;
        sdk.ActivateApp();
        sdk.ClearDataProcessingOptions();
        self->OnSettingsChanged();
        if (completion) completion();
    });
    _onSettingsChanged = sdk.SettingsChanged.Subscribe([this] { OnSettingsChanged(); });
}

void FacebookSDKWrapper::Resume() {
    if (Service<SocialSdk>().IsInitialized()) Service<SocialSdk>().ActivateApp();
}

void FacebookSDKWrapper::SetTrackingConsent(bool consentGranted) {
    Service<SocialSdk>().SetAdvertiserTrackingEnabled(consentGranted);
}

void FacebookSDKWrapper::LogPurchase(double amount, const std::string& currency, const Json& parameters) {
    _logger->LogPurchase(amount, currency, parameters);
}

void FacebookSDKWrapper::OnSettingsChanged() {
    // The SDK counts purchases itself here, so the null logger drops them and each is reported
    // once.
    if (Service<SocialSdk>().AutoLogAppEventsEnabled()) {
        _logger = std::make_unique<NullFacebookAnalyticsLogger>();
    } else {
        EnableManualLogger();
    }
}

void FacebookSDKWrapper::EnableManualLogger() {
    _logger = std::make_unique<FacebookAnalyticsLogger>();
}

}  // namespace velkor
