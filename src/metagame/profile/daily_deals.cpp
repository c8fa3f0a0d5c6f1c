/*
 * Checks the deals of the day for a free one still in stock and for a renewal time that the
 * application's clock has passed.
 */
#include "metagame/profile/daily_deals.h"

#include "foundation/time/app_date_time.h"
#include "metagame/economy/purchase_rules.h"

namespace velkor {

bool DailyDeals::ShouldShowAlertOnBottomBar() const {
    return std::ranges::any_of(deals, [](const DailyDeal& deal) {
        return !PurchaseRules::DailyDealPrice(deal) && deal.availableAmount > 0;
    });
}

bool DailyDeals::NeedsRefreshing() const {
    return !refreshAt || *refreshAt < AppDateTime::UtcNow();
}

}  // namespace velkor
