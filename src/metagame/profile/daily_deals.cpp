#include "metagame/profile/daily_deals.h"

#include "foundation/time/app_date_time.h"

namespace velkor {

bool DailyDeals::ShouldShowAlertOnBottomBar() const {
    return std::ranges::any_of(deals, [](const DailyDeal& deal) {
        return deal.buyInfoCurrency.empty() && deal.availableAmount > 0;
    });
}

bool DailyDeals::NeedsRefreshing() const {
    return !refreshAt || *refreshAt < AppDateTime::UtcNow();
}

}  // namespace velkor
