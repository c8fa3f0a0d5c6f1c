#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

namespace velkor {

/// Stands in for an interstitial-ads service. It shows nothing: an ad ends in the next frame, with exactly
/// one of `onFinished` and `onFailed`.
class AdsSdk {
public:
    enum class Consent { Granted, NotGranted, NotApplicable };

    class IAnalyticsAdapter {
    public:
        virtual ~IAnalyticsAdapter() = default;
        virtual void SendEvent(const std::string& name,
                               const OrderedMap<std::string, std::string>& parameters) = 0;
    };

    void Initialize() { _initialized = true; }
    Task<> ShowInterstitial(std::string placement);

    std::unique_ptr<IAnalyticsAdapter> analytics;
    std::string customUserId;
    Consent consent = Consent::NotGranted;
    bool payingUser = false;
    bool hasAds = true;  ///< without any, every ad fails to show

    std::function<void()> onFinished;
    std::function<void()> onFailed;

private:
    bool _initialized = false;
};

}  // namespace velkor
