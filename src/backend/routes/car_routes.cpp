/*
 * Serves the requests that buy or fit things for a car: each handler reads ids and names from the
 * body, hands them to a rule of `PurchaseRules` with the profile to change, and gives the outcome
 * to `Require`. That throws when the rule refused, so `Done` is reached only by a change that went
 * through. `AddCarRoutes` puts the handlers in the table under their route names.
 */
#include <limits>

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "data/config_database.h"
#include "engine/core/enum_names.h"
#include "metagame/economy/purchase_rules.h"

namespace velkor {
namespace {

template <class Enum>
Enum ReadEnum(const BodyReader& body, std::string_view key) {
    const auto value = ParseEnum<Enum>(body.Text(key, 32));
    // Refuses with "400" under the same key and does not return, so the value read below is there.
    if (!value) BodyReader::Refuse(key, "is not one of its names");
    return *value;
}

Json UnlockCar(RouteContext& context) {
    Require(PurchaseRules::UnlockCar(context.Profile(), context.Body().Id("CarId")));
    return Done();
}

Json UpgradeCarPart(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carID");
    const auto part = ReadEnum<CarPartIdentifier>(context.Body(), "carPart");
    Require(PurchaseRules::UpgradeCarPart(context.Profile(), carId, part));
    return Done();
}

Json PurchaseCustomization(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    const UniqueId lookId = context.Body().Id("customizationId");
    Require(PurchaseRules::BuyCustomization(context.Profile(), carId, lookId));
    return Done();
}

Json EquipCustomization(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    const UniqueId lookId = context.Body().Id("customizationId");
    const auto type = ReadEnum<CustomizationType>(context.Body(), "customizationType");
    // Made once for all requests. Naming `cars` has the commit compare and write that field alone,
    // so the rule may write no other here.
    static const FieldSet written = FieldSet::Of(&ProfileRecord::cars);
    Require(PurchaseRules::EquipCustomization(context.Profile(written), carId, lookId, type));
    return Done();
}

Json PurchaseRefill(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    // The price is an object from a currency's id to an amount. With a hard currency H, {H: 50}
    // gives the price 50, while an empty object, a second currency, a key that is no id, -1 and
    // 2.5 are each refused.
    const auto& members = context.Body().Object("expectedPrice").Members();
    const auto hard = context.Catalogue().HardCurrencyData();
    if (!hard) throw Refusal(Refusal::NotAllowed, "The catalogue has no hard currency");
    // The price of the hard currency alone, as the game pays it.
    if (members.size() != 1 || UniqueId::TryParse(members[0].key) != hard->id ||
        !members[0].value.IsInteger() || members[0].value.AsInt64() < 0 ||
        members[0].value.AsInt64() > std::numeric_limits<int>::max()) {
        throw Refusal(Refusal::NotAllowed, "That is not the refill's price");
    }
    const int price = static_cast<int>(members[0].value.AsInt64());
    Require(PurchaseRules::Refuel(context.Profile(), carId, price, context.Now()));
    return Done();
}

}  // namespace

void AddCarRoutes(RouteTable& routes) {
    routes.Add("metagame.carHandler.unlockCar", UnlockCar);
    routes.Add("metagame.carHandler.upgradeCarPart", UpgradeCarPart);
    routes.Add("metagame.carHandler.purchaseCustomization", PurchaseCustomization);
    routes.Add("metagame.carHandler.equipCustomization", EquipCustomization);
    routes.Add("metagame.fuelHandler.purchaseRefill", PurchaseRefill);
}

}  // namespace velkor
