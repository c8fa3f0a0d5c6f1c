#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/reporting/gdpr_helper.h"
#include "platform/ads/ads_sdk.h"
#include "store/ads/ads_interstitial_listener.h"

namespace velkor {

/// Decides when a full-screen ad comes between races, and shows it.
class AdsManager {
public:
    AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    /// The listener must live for as long as ads are shown.
    void AddInterstitialSuscriber(IAdsInterstitialListener& listener) { _listeners->push_back(&listener); }

    /// Counts the race that has just ended, and says whether an ad is due.
    bool ShouldShowInterstitial(bool isTutorial);

    /// `onCompleted` is called when the ad is over or has failed to show.
    void ShowInterstitial(const std::string& location, std::function<void()> onCompleted);

    static AdsSdk::Consent MapGDPRConsent(GDPRConsentStatus status);

private:
    using Listeners = std::vector<IAdsInterstitialListener*>;

    int _racesRun = 0;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();  ///< an ad may outlast the manager
    Subscriptions _subscriptions;
};

}  // namespace velkor
