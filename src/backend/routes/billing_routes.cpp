#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/purchase.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

constexpr size_t MaxSkuBytes = 128;
constexpr size_t MaxOrderIdBytes = 64;

/// Pays the tier that is for sale once its fill opens it, as claiming it for free would, and opens the next.
void GrantPiggyBank(PrivateProfile& profile, const ConfigDatabase& catalogue, const std::string& sku) {
    const PiggyBankConfig& config = catalogue.GetPiggyBankData().piggyBankConfigs;
    const auto& bank = profile.piggyBank.piggyBankData;
    if (!bank || bank->tier < 0 || static_cast<size_t>(bank->tier) >= config.data.size() ||
        config.data[static_cast<size_t>(bank->tier)].sku != sku)
        throw Refusal(Refusal::NotAllowed, "The piggy bank has no tier for sale under that sku");
    // A stale or forged purchase may come before the fill that opens the bank; the free claim refuses it too.
    if (bank->fill < config.data[static_cast<size_t>(bank->tier)].minPointsToOpen)
        throw Refusal(Refusal::NotAllowed, "The piggy bank is not full enough");
    const auto rewards = profile.piggyBank.GetRewards(config);
    profile.userWallet.GiveCurrencyReward(catalogue.SoftCurrencyData()->id, rewards.soft);
    profile.userWallet.GiveCurrencyReward(catalogue.HardCurrencyData()->id, rewards.hard);
    profile.piggyBank.LevelUp(config);
}

/// Only an offer on sale now: an expired one is no longer the player's to buy.
void GrantOffer(RouteContext& context, const std::string& sku) {
    for (const PlayerOffer& held : CurrentOffers(context)) {
        const auto offer = context.Catalogue().Offers().Get(held.offerId);
        if (!offer || offer->BuyInfo().productSku != sku) continue;
        PrivateProfile& profile = context.Profile();
        PlayerRecord& record = context.Record();
        Grant(profile, offer->Rewards());
        record.boughtOffers.push_back(offer->id);
        profile.RemoveOffer(offer->id);
        return;
    }
    throw Refusal(Refusal::NotAllowed, "The player holds no offer for sale under that sku");
}

void GrantPack(PrivateProfile& profile, const ConfigDatabase& catalogue, const std::string& sku) {
    for (const auto& pack : catalogue.Packs()) {
        if (pack->BuyInfo().productSku == sku) return Grant(profile, pack->Rewards());
    }
    throw Refusal(Refusal::NotAllowed, "No pack is sold under that sku");
}

/// The billing service's word that the player has paid for a product. It grants what the last purchase
/// context says is being bought, and a repeated order grants nothing more.
Json ReportBillingPurchase(RouteContext& context) {
    if (!context.Backend().TrustsBillingStandIn())
        throw Refusal(Refusal::Forbidden, "This server takes no purchase on a player's word");
    const UniqueId playerId = context.Player().record.profile.publicId;
    const BodyReader& body = context.Body();
    if (body.Id("PlayerId") != playerId)
        throw Refusal(Refusal::Forbidden, "A purchase is reported for its own player only");
    const std::string sku = body.Text("ProductSku", MaxSkuBytes);
    const std::string orderId = body.Text("OrderId", MaxOrderIdBytes);
    if (sku.empty() || orderId.empty())
        BodyReader::Refuse(sku.empty() ? "ProductSku" : "OrderId", "is empty");
    // Taken back with the rest if the grant is refused, so that the order can be reported again.
    if (!context.Store().GrantOrder(context.Player().row, orderId)) return Done();

    PlayerRecord& record = context.Record();
    // A context set for another product says nothing of this one.
    const std::string kind = record.purchaseContext && record.purchaseContext->productSku == sku
                                 ? record.purchaseContext->context
                                 : "";
    if (kind == "PiggyBank") {
        GrantPiggyBank(context.Profile(), context.Catalogue(), sku);
    } else if (kind == "Offer") {
        GrantOffer(context, sku);
    } else {
        GrantPack(context.Profile(), context.Catalogue(), sku);
    }
    record.purchaseContext.reset();
    record.profile.lastOrderCreatedAt = context.Now();
    return Done();
}

}  // namespace

void AddBillingRoutes(RouteTable& routes) {
    routes.Add("metagame.shopHandler.reportBillingPurchase", ReportBillingPurchase);
}

}  // namespace velkor
