/*
 * Turns purchase requests into native bridge calls, and the billing component's text replies into
 * typed values and events. Commands go out through `Call` and queries through `Ask`, while
 * outcomes come back later as bridge messages that the constructor's subscription hands to
 * `Receive`. A record is a row of fields split at semicolons, and a product list is split at
 * vertical bars. A malformed event record throws a `FormatError`, whereas a query whose answer is
 * too short gives an empty optional or leaves that record out.
 */
#include "store/iap/android_billing_binding.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/json_mapping.h"
#include "foundation/reporting/event_parameters.h"
#include "platform/billing/billing_stand_in.h"

namespace velkor {
namespace {

constexpr bool DebugBilling = false;

/// Errors never quote the record, because it may hold a purchase token.
std::vector<std::string> FieldsOf(std::string_view record, size_t count) {
    std::vector<std::string> fields = Text::Split(record, ';');
    // Extra fields are accepted: `count` is only the least number that the caller is going to
    // index.
    if (fields.size() < count) throw FormatError("too few fields");
    return fields;
}

// Case and surrounding spaces don't matter, so " True " is true, but "1" or an empty text throws
// instead of passing for false.
bool ParseFlag(std::string_view text) {
    const std::string word = Text::ToLower(Text::Trim(text));
    if (word != "true" && word != "false") throw FormatError("a flag is neither true nor false");
    return word == "true";
}

// The word is matched with the enumerator names after trimming and upper-casing, so "failed" gives
// `FAILED`.
AndroidBillingBinding::PurchaseResult ParseResult(std::string_view word) {
    const auto result = ParseEnum<AndroidBillingBinding::PurchaseResult>(Text::ToUpper(Text::Trim(word)));
    if (!result) throw FormatError("unknown result");
    return *result;
}

Json MapOrNull(const Iap::TextPairs& pairs) {
    return pairs.empty() ? Json() : HashMapFromDictionary(pairs);
}

}  // namespace

AndroidBillingBinding::AndroidBillingBinding() {
    Service<BillingStandIn>();
    _messages = Service<NativeBridge>().MessageReceived.Subscribe(
        [this](std::string_view receiver, std::string_view method, std::string_view record) {
            // Messages for other receivers are passed over. `Receive` can throw on a malformed
            // record, so it runs inside the guard, whose label names the method and not the
            // record.
            if (receiver == BillingStandIn::Receiver)
                Log::Guard(fmt::format("IAP: in {}", method), [&] { Receive(method, record); });
        });
}

void AndroidBillingBinding::Initialize(const std::string& googleKey, const Ids& products,
                                       const Ids& validatorSkuWhiteList) {
    // The component takes its arguments by position, so their order matters in all four
    // initialisers: keys and ids first, then the product lists as JSON, and the debug flag last.
    Call("Init", {googleKey, ToJson(products), ToJson(validatorSkuWhiteList), DebugBilling});
}

void AndroidBillingBinding::InitializeForAmazon(const Ids& products, const Ids& validatorSkuWhiteList) {
    Call("InitAmazon", {ToJson(products), ToJson(validatorSkuWhiteList), DebugBilling});
}

void AndroidBillingBinding::InitializeForXiaomi(const std::string& appId, const std::string& key,
                                                const Ids& consumables, const Ids& nonConsumables) {
    // Here the two lists split the products by kind, unlike in the other initialisers, where the
    // second list is the validator's white list.
    Call("InitWithXiaomi", {appId, key, ToJson(consumables), ToJson(nonConsumables), DebugBilling});
}

void AndroidBillingBinding::InitializeForCafeBazaar(const std::string& key, const Ids& products,
                                                    const Ids& validatorSkuWhiteList) {
    Call("InitWithCafeBazaar", {key, ToJson(products), ToJson(validatorSkuWhiteList), DebugBilling});
}

void AndroidBillingBinding::SetPayload(const Iap::TextPairs& payload) {
    Call("SetCustomPayload", {HashMapFromDictionary(payload)});
}

void AndroidBillingBinding::SetPlayerId(const std::string& playerId) {
    // An empty id is not sent, so it can't replace one that was sent earlier.
    if (!playerId.empty()) Call("SetCustomPlayerId", {playerId});
}

void AndroidBillingBinding::BuyProduct(const std::string& productId, const std::string& placement,
                                       const Iap::TextPairs& analyticsParameters) {
    Call("BuyProduct", {productId, placement, MapOrNull(analyticsParameters)});
}

void AndroidBillingBinding::BuySubscription(const std::string& productId, const std::string& placement,
                                            const Ids& subscriptionIdsToReplace,
                                            const Iap::TextPairs& analyticsParameters) {
    // Having nothing to replace is sent as a null, just as `MapOrNull` does for absent analytics
    // parameters.
    const Json replaced = subscriptionIdsToReplace.empty() ? Json() : ToJson(subscriptionIdsToReplace);
    Call("BuySubscription", {productId, placement, MapOrNull(analyticsParameters), replaced});
}

std::optional<Iap::ProductInfo> AndroidBillingBinding::GetProduct(const std::string& productId) {
    // When the component gives no text, `Ask` returns an empty string, which the parser logs and
    // turns into an empty optional.
    return Iap::ProductInfo::DeserializeProductInfo(Ask("GetProduct", {productId}));
}

std::optional<std::vector<Iap::ProductInfo>> AndroidBillingBinding::GetProductsList() {
    const std::string list = Ask("GetProductsList");
    // No answer at all gives an empty optional, while an answer whose records are all too short
    // gives an empty list.
    if (list.empty()) return std::nullopt;
    std::vector<Iap::ProductInfo> products;
    for (const std::string& record : Text::Split(list, '|')) {
        if (auto product = Iap::ProductInfo::DeserializeProductInfo(record))
            products.push_back(std::move(*product));
    }
    return products;
}

std::optional<AndroidBillingBinding::PurchaseInfo> AndroidBillingBinding::GetPurchase(
    const std::string& productId) {
    const std::vector<std::string> fields = Text::Split(Ask("GetPurchase", {productId}), ';');
    // The fields are sku, order id and token. The result's subscription flag and expiration keep
    // their defaults, so they say nothing about the purchase.
    if (fields.size() < 3) return std::nullopt;
    return PurchaseInfo{fields[0], fields[1], fields[2]};
}

DateTime AndroidBillingBinding::DateFromEpochString(std::string_view milliseconds) {
    // The division is between integers, so 1999 milliseconds becomes 1 second. The number needs 64
    // bits, because present-day times in milliseconds don't fit in 32.
    if (const auto number = Text::Parse<int64_t>(milliseconds))
        return DateTime::FromUnixSeconds(static_cast<double>(*number / 1000));
    Log::Error("IAP: Couldn't parse to new subscription expiration date to float!");
    return DateTime::MinValue;
}

Json AndroidBillingBinding::Call(const std::string& method, std::vector<Json> arguments) {
    return Service<NativeBridge>().Call(BillingStandIn::Component, method, std::move(arguments));
}

std::string AndroidBillingBinding::Ask(const std::string& method, std::vector<Json> arguments) {
    const Json answer = Call(method, std::move(arguments));
    // An answer that isn't text counts as empty, so callers have a single case of failure to test
    // for.
    return answer.IsString() ? answer.AsString() : "";
}

// Picks the event by method name and ignores names that it doesn't know. The purchase, consume and
// subscription records are parsed only while someone listens, so without a handler even a
// malformed one passes unnoticed.
void AndroidBillingBinding::Receive(std::string_view method, std::string_view record) const {
    if (method == "onBillingStarted") {
        OnBillingStarted(ParseFlag(record));
    } else if (method == "onProductsUpdateFinished") {
        OnProductsUpdateFinished(ParseFlag(record));
    } else if (method == "onPurchasesUpdateFinished") {
        OnPurchasesUpdateFinished(ParseFlag(record));
    } else if (method == "onCancelProduct") {
        OnCancelProduct(std::string(record));
    } else if (method == "onRefundProduct") {
        OnRefundProduct(std::string(record));
    } else if (method == "onPurchaseFinished" && OnPurchaseFinished.HasHandlers()) {
        // Sku, order id, token, subscription flag, expiration in milliseconds and result word. A
        // bad flag or result throws and no event is raised, but an unreadable expiration only
        // becomes the earliest date, so the purchase is still reported.
        const auto fields = FieldsOf(record, 6);
        OnPurchaseFinished(
            {fields[0], fields[1], fields[2], ParseFlag(fields[3]), DateFromEpochString(fields[4])},
            ParseResult(fields[5]));
    } else if (method == "onConsumeFinished" && OnConsumeFinished.HasHandlers()) {
        // Sku, order id and success flag.
        const auto fields = FieldsOf(record, 3);
        OnConsumeFinished({fields[0], fields[1]}, ParseFlag(fields[2]));
    } else if (method == "onSubscriptionExpirationUpdated" && !record.empty() &&
               OnSubscriptionUpdated.HasHandlers()) {
        // Sku, order id, token and expiration in milliseconds.
        const auto fields = FieldsOf(record, 4);
        OnSubscriptionUpdated({fields[0], fields[1], fields[2], DateFromEpochString(fields[3])});
    }
}

}  // namespace velkor
