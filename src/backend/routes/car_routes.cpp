#include "backend/player/live_player.h"
#include "backend/routes/purchase.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "data/config_database.h"
#include "engine/core/enum_names.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

/// The tutorial's out-of-fuel step pays for the refill that follows it, and the game pays it before it tells
/// the server that the step is done.
constexpr std::string_view OutOfFuelStep = "OutOfFuelStep";

template <class Enum>
Enum ReadEnum(const BodyReader& body, std::string_view key) {
    const auto value = ParseEnum<Enum>(body.Text(key, 32));
    if (!value) BodyReader::Refuse(key, "is not one of its names");
    return *value;
}

std::shared_ptr<CarItem> OwnedCar(PrivateProfile& profile, UniqueId carId) {
    const auto car = profile.FindCar(carId);
    if (!car || !car->Owned()) throw Refusal(Refusal::NotAllowed, "The player has no such car");
    return car;
}

Json UnlockCar(RouteContext& context) {
    const UniqueId carId = context.Body().Id("CarId");
    PrivateProfile& profile = context.Profile();
    const auto car = profile.FindCar(carId);
    if (!car) throw Refusal(Refusal::BadRequest, "There is no such car");
    if (car->Owned()) throw Refusal(Refusal::NotAllowed, "The car is owned already");
    Purchase(profile, *car->GetUnlockCost());
    return Done();
}

Json UpgradeCarPart(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carID");
    const auto part = ReadEnum<CarPartIdentifier>(context.Body(), "carPart");
    PrivateProfile& profile = context.Profile();
    const auto car = OwnedCar(profile, carId);
    if (!car->CanUpgrade(part)) throw Refusal(Refusal::NotAllowed, "That part cannot rise now");
    Purchase(profile, *car->GetNextPartUpgrade(part));
    return Done();
}

Json PurchaseCustomization(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    const UniqueId lookId = context.Body().Id("customizationId");
    PrivateProfile& profile = context.Profile();
    const auto car = OwnedCar(profile, carId);
    const auto accepted = std::ranges::find_if(car->customizations, [&](const CarCustomization& look) {
        return look.data && look.data->id == lookId;
    });
    if (accepted == car->customizations.end())
        throw Refusal(Refusal::NotAllowed, "The car takes no such look");
    if (accepted->owned) throw Refusal(Refusal::NotAllowed, "The look is owned already");
    // Levels count from 0 here, as they are stored.
    if (car->GetCurrentLevel(CarPartIdentifier::master) < accepted->data->config->requiredCarLevel)
        throw Refusal(Refusal::NotAllowed, "The car's level is below the look's");
    const int tier = car->Data()->config->tier;
    if (tier < 0 || static_cast<size_t>(tier) >= accepted->data->config->buyInfoTiers.size())
        throw Refusal(Refusal::NotAllowed, "The look has no price for this car");
    Purchase(profile, *accepted->data->GenerateBuyable(carId, tier));
    return Done();
}

Json EquipCustomization(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    const UniqueId lookId = context.Body().Id("customizationId");
    const auto type = ReadEnum<CustomizationType>(context.Body(), "customizationType");
    PrivateProfile& profile = context.Profile();
    const auto car = OwnedCar(profile, carId);
    if (lookId.IsEmpty()) {
        car->UpdateActiveCustomization(nullptr, type);
        return Done();
    }
    const auto look = context.Catalogue().AllCustomizations().Get(lookId);
    if (!look || look->config->type != type || !car->IsCustomizationOwned(lookId))
        throw Refusal(Refusal::NotAllowed, "The car owns no such look");
    car->UpdateActiveCustomization(look, type);
    return Done();
}

/// The game prices a refill as it sends it, while the tank goes on filling, so a request that crosses a
/// minute on its way asks the price of the minute before. That price, or the one of now, is paid in the hard
/// currency, as the game pays it; nothing lower.
Json PurchaseRefill(RouteContext& context) {
    const UniqueId carId = context.Body().Id("carId");
    const Json& expected = context.Body().Object("expectedPrice");
    PrivateProfile& profile = context.Profile();
    const auto car = OwnedCar(profile, carId);

    const auto hard = context.Catalogue().HardCurrencyData();
    if (!hard) throw Refusal(Refusal::NotAllowed, "The catalogue has no hard currency");
    const int lowest = car->CostToFulfillService();
    const int highest = car->CostToFulfillServiceAt(context.Now() - TimeSpan::FromMinutes(1));
    const auto& members = expected.Members();
    if (members.size() != 1 || UniqueId::TryParse(members[0].key) != hard->id ||
        !members[0].value.IsInteger() || members[0].value.AsInt64() < lowest ||
        members[0].value.AsInt64() > highest) {
        throw Refusal(Refusal::NotAllowed, "That is not the refill's price");
    }
    const int price = static_cast<int>(members[0].value.AsInt64());
    if (profile.userWallet.GetCurrencyAmount(hard->id) < price)
        CompleteTutorialStep(context, std::string(OutOfFuelStep));
    Pay(profile, std::vector<GenericCurrency>{{hard->id, price}});
    car->FulfillService();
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
