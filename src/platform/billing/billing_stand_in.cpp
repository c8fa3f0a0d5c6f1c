/*
 * Answers the native bridge's billing calls from memory. Requests change the product list and the
 * owned purchases, and their results are queued as semicolon-separated text in an outbox. The
 * outbox is emptied in the Input phase, so a caller has returned before its result arrives.
 * Queries such as the product and purchase lookups answer directly instead. A purchase passes the
 * configured outcome, the catalogue and the ownership check before the reporter is asked.
 */
#include "platform/billing/billing_stand_in.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/wall_clock.h"

namespace velkor {
namespace {

constexpr int SubscriptionDays = 30;

}  // namespace

BillingStandIn::Outcome BillingStandIn::ParseOutcome(std::string_view name) {
    if (name == "succeed") return Outcome::Succeed;
    if (name == "cancel") return Outcome::Cancel;
    if (name == "fail") return Outcome::Fail;
    if (name == "silent") return Outcome::StaySilent;
    throw std::invalid_argument(fmt::format("there is no billing outcome \"{}\"; try -help", name));
}

BillingStandIn::BillingStandIn()
    : _frame(World::Current().On(Phase::Input).Subscribe([this] { Deliver(); })) {
    using Arguments = const std::vector<Json>&;
    const auto answer = [](const char* method, NativeBridge::Method implementation) {
        Service<NativeBridge>().Implement(Component, method, std::move(implementation));
    };
    // Wraps an action that has no direct answer: the bridge gets an empty value, and any result
    // comes later through `Send`. The action is captured by copy because the wrapper outlives this
    // constructor.
    const auto perform = [&](const char* method, std::function<void(Arguments)> action) {
        answer(method, [action](Arguments arguments) {
            action(arguments);
            return Json();
        });
    };

    // The initialisers differ in where their argument list holds the product ids, hence the
    // different indices.
    perform("Init", [this](Arguments arguments) { Start(arguments.at(1)); });
    perform("InitAmazon", [this](Arguments arguments) { Start(arguments.at(0)); });
    perform("InitWithXiaomi", [this](Arguments arguments) { Start(arguments.at(2)); });
    perform("InitWithCafeBazaar", [this](Arguments arguments) { Start(arguments.at(1)); });
    perform("BuyProduct", [this](Arguments arguments) { Buy(arguments.at(0).AsString(), false); });
    perform("BuySubscription", [this](Arguments arguments) { Buy(arguments.at(0).AsString(), true); });
    perform("Consume", [this](Arguments arguments) { Consume(arguments.at(0).AsString()); });
    perform("UpdatePurchases", [this](Arguments) { Send("onPurchasesUpdateFinished", "true"); });
    perform("UpdateProducts", [this](Arguments) { Send("onProductsUpdateFinished", "true"); });
    perform("MarkPayingUser", [this](Arguments) { _payingUser = true; });
    perform("SetCustomPlayerId", [this](Arguments arguments) { _playerId = arguments.at(0).AsString(); });
    answer("IsAvailable", [this](Arguments) { return available; });
    answer("IsPayingUser", [this](Arguments) { return _payingUser; });
    answer("GetProduct", [this](Arguments arguments) { return ProductRecord(arguments.at(0).AsString()); });
    answer("GetProductsList", [this](Arguments) {
        std::vector<std::string> records;
        for (const std::string& product : _products) records.push_back(ProductRecord(product));
        return Text::Join(records, "|");
    });
    answer("GetPurchase", [this](Arguments arguments) {
        const auto owned = _owned.find(arguments.at(0).AsString());
        // An empty text means that the product is not owned.
        return owned == _owned.end()
                   ? ""
                   : fmt::format("{};{};{}", owned->first, owned->second.orderId, owned->second.token);
    });
}

void BillingStandIn::Send(std::string method, std::string record) {
    _outbox.emplace_back(std::move(method), std::move(record));
}

void BillingStandIn::Start(const Json& productIds) {
    // Starting again replaces the catalogue, but purchases already owned are kept.
    _products.clear();
    for (const Json& id : productIds.Items()) _products.push_back(id.AsString());
    Send("onBillingStarted", fmt::format("{}", available));
}

void BillingStandIn::Buy(const std::string& productId, bool isSubscription) {
    // A refusal keeps the six fields of a success, with order id and token empty:
    // "gems;;;false;0;FAILED".
    const auto refuse = [&](const char* word) {
        Send("onPurchaseFinished", fmt::format("{};;;false;0;{}", productId, word));
    };
    // The configured outcome is tested first, so with `Cancel` even an unknown product reports
    // USER_CANCELED.
    if (outcome == Outcome::StaySilent) return;
    if (outcome == Outcome::Cancel) return refuse("USER_CANCELED");
    if (outcome == Outcome::Fail) return refuse("FAILED");
    if (ProductRecord(productId).empty()) return refuse("SKU_INVALID");
    if (_owned.contains(productId)) return refuse("PRODUCT_ALREADY_OWNED");

    Report(productId, isSubscription);
}

// The product id is taken by value because the coroutine may wait for the reporter after `Buy` has
// returned.
Task<> BillingStandIn::Report(std::string productId, bool isSubscription) {
    // Unique across launches, as a billing service's order ids are.
    const Purchase purchase{fmt::format("order-{:016x}", UnpredictableSeed()),
                            fmt::format("token-{:016x}", UnpredictableSeed())};
    // Ownership is recorded only after the seller agrees, so a refused purchase leaves `_owned`
    // and `_payingUser` untouched.
    if (reporter && !co_await reporter({_playerId, productId, purchase.orderId})) {
        Send("onPurchaseFinished", fmt::format("{};;;false;0;FAILED", productId));
        co_return;
    }
    // Expiry is in milliseconds since the Unix epoch: a subscription ends 30 * 86,400 * 1000 =
    // 2,592,000,000 ms from now. A plain product has 0.
    const int64_t expiry =
        isSubscription ? Service<WallClock>().UtcNow().AddDays(SubscriptionDays).ToUnixSeconds() * 1000 : 0;
    _owned[productId] = purchase;
    _payingUser = true;
    Send("onPurchaseFinished", fmt::format("{};{};{};{};{};SUCCESS", productId, purchase.orderId,
                                           purchase.token, isSubscription, expiry));
}

void BillingStandIn::Consume(const std::string& productId) {
    // Extracting removes the entry yet keeps its order id readable for the message. For a product
    // that is not owned the handle is empty, and the record becomes "gems;;false".
    const auto owned = _owned.extract(productId);
    Send("onConsumeFinished",
         fmt::format("{};{};{}", productId, owned ? owned.mapped().orderId : "", !owned.empty()));
}

std::string BillingStandIn::ProductRecord(const std::string& productId) const {
    // `Buy` relies on this empty text to recognise a product that was not in the list given at the
    // start.
    if (std::ranges::find(_products, productId) == _products.end()) return {};
    const auto price = prices.find(productId);
    // The id fills the first two fields, so "gems" without a set price gives
    // "gems;gems;$0.99;USD".
    return fmt::format("{0};{0};{1};USD", productId, price != prices.end() ? price->second : "$0.99");
}

void BillingStandIn::Deliver() {
    // The outbox is swapped for an empty one before the loop. A receiver that triggers another
    // `Send` therefore adds to the new outbox, which waits for the next delivery, and cannot
    // invalidate this iteration.
    for (const auto& [method, record] : std::exchange(_outbox, {}))
        Service<NativeBridge>().MessageReceived(Receiver, method, record);
}

}  // namespace velkor
