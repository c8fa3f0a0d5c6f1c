/*
 * Holds the small working parts behind the purchase records: the expiry test, the parser for a
 * product's text record and the lookup of the current `IIap`.
 */
#include "store/iap/iap.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/optional_service.h"
#include "foundation/time/app_date_time.h"
#include "store/iap/iap_impl.h"

namespace velkor::Iap {

bool SubscriptionEvent::IsActive() const {
    // Strictly later, so a subscription that ends at this instant is already inactive, as is one
    // with the earliest date, which stands for an unreadable expiration.
    return expiration > AppDateTime::UtcNow();
}

std::optional<ProductInfo> ProductInfo::DeserializeProductInfo(std::string_view record) {
    const std::vector<std::string> fields = Text::Split(record, ';');
    // Fields are taken by position, and those after the fourth are ignored.
    if (fields.size() >= 4) return ProductInfo{fields[0], fields[1], fields[2], fields[3]};
    Log::Write(LogLevel::Warning, record.empty()
                                      ? "IAP: missing or invalid product information from native call"
                                      : "IAP: missing parameters coming from native call");
    return std::nullopt;
}

IIap& Impl() {
    return ServiceOr<IIap, IapImpl>();
}

}  // namespace velkor::Iap
