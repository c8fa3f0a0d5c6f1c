#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/io/json.h"

namespace velkor {

/// Reports real-money purchases to the social network.
class IFacebookAnalyticsLogger {
public:
    virtual ~IFacebookAnalyticsLogger() = default;

    /// The currency is an ISO code, and the parameters are a JSON object.
    virtual void LogPurchase(double amount, const std::string& currency, const Json& parameters) = 0;
};

/// Logs purchases itself, for when the social network does not count them on its own.
class FacebookAnalyticsLogger final : public IFacebookAnalyticsLogger {
public:
    void LogPurchase(double amount, const std::string& currency, const Json& parameters) override;
};

class NullFacebookAnalyticsLogger final : public IFacebookAnalyticsLogger {
public:
    void LogPurchase(double, const std::string&, const Json&) override {}
};

/// The game's one use of the social network: activations, the tracking consent and purchases.
class FacebookSDKWrapper final : public IFacebookAnalyticsLogger, public Referable {
public:
    void Init(std::function<void()> completion = {});
    /// The game has come back from a pause.
    void Resume();
    void SetTrackingConsent(bool consentGranted);

    /// Does nothing before the SDK is ready, nor while it counts purchases itself.
    void LogPurchase(double amount, const std::string& currency, const Json& parameters) override;

private:
    void OnSettingsChanged();
    void EnableManualLogger();

    /// Nothing is logged until the SDK is ready, so that no purchase is counted twice.
    std::unique_ptr<IFacebookAnalyticsLogger> _logger = std::make_unique<NullFacebookAnalyticsLogger>();
    Subscription _onSettingsChanged;
};

}  // namespace velkor
