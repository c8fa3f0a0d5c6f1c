/*
 * Connects the ads SDK to purchases, consent and analytics, and spaces full-screen ads by races
 * run. The constructor fills in the SDK's settings before starting it, and two subscriptions then
 * keep the paying flag and the consent current. After a race the caller asks
 * `ShouldShowInterstitial` and, on a yes, calls `ShowInterstitial`, which tells the listeners
 * before the ad and again once it ends or fails.
 */
#include "store/ads/ads_manager.h"

#include "data/remote/remote_records.h"
#include "engine/scene/world.h"
#include "foundation/reporting/analytics.h"
#include "store/iap/iap.h"

namespace velkor {
namespace {

/// Passes the ads service's own events on to ours.
class KelvoForQuillhornAnalytics final : public AdsSdk::IAnalyticsAdapter {
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        Analytics::SendEvent(name, parameters);
    }
};

}  // namespace

AdsManager::AdsManager() {
    AdsSdk& sdk = Service<AdsSdk>();
    sdk.analytics = std::make_unique<KelvoForQuillhornAnalytics>();
    sdk.payingUser = Iap::Impl().IsPayingUser();
    sdk.customUserId = Analytics::FirstInstallId();
    // A purchase can only turn the flag on: a failed transaction leaves a paying user as one.
    _subscriptions += Iap::Impl().PurchaseEvent.Subscribe(
        [&sdk](const Iap::Transaction& transaction) { sdk.payingUser |= transaction.success; });
    _subscriptions += GDPRHelper::OnConsentResolvedAction().Subscribe(
        [&sdk](GDPRConsentStatus status) { sdk.consent = MapGDPRConsent(status); });
    sdk.consent = MapGDPRConsent(GDPRHelper::GetCurrentConsentStatus());
    sdk.Initialize();
    _racesRun = AdsRemoteConfig::Get().racesStartOffset;
}

bool AdsManager::ShouldShowInterstitial(bool isTutorial) {
    // With a start offset of 0 and an ad every 3 races, the first two calls answer no and the
    // third yes, after which the count restarts at 0. A tutorial race returns before the
    // increment, so it is not counted.
    if (isTutorial || ++_racesRun != AdsRemoteConfig::Get().racesToShowInterstitial) return false;
    _racesRun = 0;
    return true;
}

void AdsManager::ShowInterstitial(const std::string& location, std::function<void()> onCompleted) {
    // The loop runs over a copy, so a listener may add another one while it is being told.
    for (IAdsInterstitialListener* listener : Listeners(*_listeners))
        listener->OnInterstitialStarted(location);

    AdsSdk& sdk = Service<AdsSdk>();
    // The weak pointer lets this run after the manager is gone: `onCompleted` is still called, and
    // the listener loop is then empty.
    sdk.onFinished = sdk.onFailed = [onCompleted, location, weak = std::weak_ptr(_listeners)] {
        if (onCompleted) onCompleted();
        const auto listeners = weak.lock();
        for (IAdsInterstitialListener* listener : listeners ? *listeners : Listeners())
            listener->OnInterstitialClosed(location);
    };
    sdk.ShowInterstitial(location);
}

AdsSdk::Consent AdsManager::MapGDPRConsent(GDPRConsentStatus status) {
    switch (status) {
        case GDPRConsentStatus::ConsentGranted: return AdsSdk::Consent::Granted;
        case GDPRConsentStatus::ConsentUnknown:
        case GDPRConsentStatus::ConsentNotGranted: return AdsSdk::Consent::NotGranted;
        default: return AdsSdk::Consent::NotApplicable;
    }
}

}  // namespace velkor
