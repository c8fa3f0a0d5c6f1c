#include <limits>

#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/player/new_player.h"
#include "backend/routes/purchase.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/economy/store_schedule.h"
#include "metagame/replies/small_responses.h"

namespace velkor {
namespace {

constexpr size_t MaxSkuBytes = 128;
constexpr std::string_view PurchaseContexts[] = {"Default", "PiggyBank", "Offer"};

/// Today's deals, renewed first if their time has come: only a renewal changes the player.
const DailyDeals& CurrentDeals(RouteContext& context) {
    const DailyDeals& current = context.ReadProfile().dailyDeals;
    auto deals =
        StoreSchedule::RenewedDailyDeals(current, context.Catalogue(), context.Now(), Service<Random>());
    if (!deals) return current;
    DailyDeals& renewed = context.Record().profile.dailyDeals;
    renewed = std::move(*deals);
    return renewed;
}

Json PurchaseNonIap(RouteContext& context) {
    const UniqueId id = context.Body().Id("PackId");
    const ConfigDatabase& catalogue = context.Catalogue();
    if (catalogue.Packs().Get(id)) {
        StorePurchase(context, PurchaseRules::BuyPack(context.Profile(), id));
    } else if (catalogue.Offers().Get(id)) {
        // The offers that the record holds as they are, as the game's copy holds them: the next reading of
        // them drops those whose time is up, on both sides.
        StorePurchase(context, PurchaseRules::BuyOffer(context.Profile(), id, context.Now()));
    } else {
        throw Refusal(Refusal::BadRequest, "There is no such pack or offer");
    }
    return Done();
}

Json SetPurchaseContext(RouteContext& context) {
    const std::string kind = context.Body().Text("purchaseContext", 16);
    if (std::ranges::count(PurchaseContexts, kind) == 0)
        BodyReader::Refuse("purchaseContext", "is no context");
    static const FieldSet written = FieldSet::Of(&PlayerRecord::purchaseContext);
    context.Record(written).purchaseContext = {kind, context.Body().Text("productSku", MaxSkuBytes)};
    return Done();
}

Json GetDailyDeals(RouteContext& context) {
    return ToJson(DailyDealsResponse{"200", "", CurrentDeals(context)});
}

/// The price of a deal that the player confirmed, as the game writes it: its one line, or none for a free
/// deal.
std::vector<GenericCurrency> ConfirmedPrice(const BodyReader& body) {
    constexpr std::string_view key = "expectedPrice";
    const auto& members = body.Object(key).Members();
    if (members.size() > 1) BodyReader::Refuse(key, "has more than the price's one line");
    std::vector<GenericCurrency> price;
    for (const auto& [currency, amount] : members) {
        const std::optional<UniqueId> id = UniqueId::TryParse(currency);
        if (!id || !amount.IsInteger() || amount.AsInt64() < 0 ||
            amount.AsInt64() > std::numeric_limits<int>::max())
            BodyReader::Refuse(key, "is not a price");
        price.push_back({*id, static_cast<int>(amount.AsInt64())});
    }
    return price;
}

Json BuyDailyDeal(RouteContext& context) {
    const UniqueId id = context.Body().Id("packId");
    const auto& deals = CurrentDeals(context).deals;
    const auto deal = std::ranges::find(deals, id, &DailyDeals::DailyDeal::id);
    if (deal == deals.end()) throw Refusal(Refusal::NotAllowed, "There is no such deal today");
    // Sold at the price that the player confirmed, which a deal renewed since may no longer have. A game that
    // sends none, as older ones do, pays today's price: it has bought the deal on its copy already, and a
    // refusal would make it reconnect and drop the requests queued behind this one.
    DailyDeals::DailyDeal agreed = *deal;
    if (context.Body().Has("expectedPrice")) agreed.buyInfoCurrency = ConfirmedPrice(context.Body());
    Require(PurchaseRules::BuyDailyDeal(context.Profile(), agreed));
    return Done();
}

Json GetOffers(RouteContext& context) {
    return ToJson(GetOffersResponse{"200", "", CurrentOffers(context)});
}

}  // namespace

void AddShopRoutes(RouteTable& routes) {
    routes.Add("metagame.shopHandler.purchaseNonIAP", PurchaseNonIap);
    routes.Add("metagame.shopHandler.setPurchaseContext", SetPurchaseContext);
    routes.Add("metagame.shopHandler.getDailyDeals", GetDailyDeals);
    routes.Add("metagame.shopHandler.buyDailyDeal", BuyDailyDeal);
    routes.Add("metagame.offerHandler.getOffers", GetOffers);
}

}  // namespace velkor
