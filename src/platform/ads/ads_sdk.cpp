/*
 * Ends an interstitial request one frame later, reporting the result to analytics before the
 * callback.
 */
#include "platform/ads/ads_sdk.h"

#include "engine/scene/waits.h"
#include "platform/system/native_bridge.h"

namespace velkor {

Task<> AdsSdk::ShowInterstitial(std::string placement) {
    Service<NativeBridge>().Call("ads", "ShowInterstitial", {placement});
    const bool shows = _initialized && hasAds;
    // Copied before the wait, so replacing the callbacks meanwhile does not affect this ad.
    const auto ended = shows ? onFinished : onFailed;
    co_await NextFrame();
    if (analytics)
        analytics->SendEvent(shows ? "InterstitialFinished" : "InterstitialFailed",
                             {{"placement", placement}});
    if (ended) ended();
}

}  // namespace velkor
