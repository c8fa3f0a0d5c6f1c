#include "data/store/iap_id.h"

#include <algorithm>
#include <array>

namespace velkor {

namespace {

/// Up to here a tier is its price in dollars; the table holds the tiers above.
constexpr int LastLinearTier = 50;
constexpr std::array TierPrices = {55,  60,  65,  70,  75,  80,  85,  90,  95,  100, 110, 120, 125,
                                   130, 140, 150, 160, 170, 175, 180, 190, 200, 210, 220, 230, 240,
                                   250, 300, 350, 400, 450, 500, 600, 700, 800, 900, 1000};

}  // namespace

int IapId::TierToCents(int tier) {
    if (tier <= 0) return 0;
    const int dollars = tier <= LastLinearTier
                            ? tier
                            : TierPrices[std::min<size_t>(tier - LastLinearTier, TierPrices.size()) - 1];
    return dollars * 100 - 1;
}

std::string IapId::Product() const {
    const auto found = std::ranges::find(platformIds, RunningPlatform, &PlatformId::platform);
    return found == platformIds.end() ? defaultId : found->id;
}

}  // namespace velkor
