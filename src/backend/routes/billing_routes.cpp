#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/purchase.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/enum_names.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/purchase_rules.h"

namespace velkor {
namespace {

constexpr size_t MaxSkuBytes = 128;
constexpr size_t MaxOrderIdBytes = 64;

/// When the player's last order was granted, by the backend's clock, which the game's copy takes as it
/// claims the order: the backend's word, since the two clocks read the moment apart. And whether an earlier
/// report had granted this order already, so that a copy signed in since holds it and grants it no more.
Json LastOrder(RouteContext& context, bool grantedBefore) {
    return Json::Object({{"LastOrderCreatedAt", ToJson(context.ReadProfile().lastOrderCreatedAt)},
                         {"GrantedBefore", grantedBefore}});
}

/// The billing service's word that the player has paid for a product. It grants what the product is for the
/// player, by the rule that the game claims its order with, and a repeated order grants nothing more.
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
    if (!context.Store().GrantOrder(context.Player().row, orderId)) return LastOrder(context, true);

    StorePurchase(context, PurchaseRules::GrantBilled(context.Profile(), sku, context.Now()));
    context.Record().purchaseContext.reset();
    return LastOrder(context, false);
}

}  // namespace

void AddBillingRoutes(RouteTable& routes) {
    routes.Add("metagame.shopHandler.reportBillingPurchase", ReportBillingPurchase);
}

}  // namespace velkor
