/*
 * Gathers what a car card shows from the profile, the car item and the config database, and folds
 * the car's condition into one word of flags. CarItemToViewModel assembles the model; StateOf,
 * GetBlueprints and GetTourData each work out one part, and the last two can also be called on
 * their own. Nothing is cached here, so a model is a snapshot that has to be built again once the
 * profile changes.
 */
#include "screens/garage/car_thumbnail_view_model_factory.h"

#include <algorithm>
#include <array>

#include "art/pictures/catalogue_pictures.h"
#include "data/config_database.h"
#include "data/store/prices.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"

namespace velkor {
namespace {

using State = CarThumbnailView::State;

uint32_t StateOf(const GameContext& gameContext, const CarItem& car) {
    const PrivateProfile& profile = *gameContext.privateProfile;
    const UserWallet& wallet = profile.userWallet;
    // The markers tell whether every currency of a step but soft currency is held; soft currency is
    // tested when the player buys.
    const std::array ignored{gameContext.configDatabase->SoftCurrencyData()->id};

    uint32_t state = 0;
    if (car.GetUniqueId() == profile.activeCarId) state |= State::Selected;
    // Returns early, so the upgrade, maxed and fuel flags below are set for owned cars only.
    if (!car.Owned())
        return state | (car.CanUnlock(wallet, ignored) ? State::ReadyForUnlock : State::NotOwned);
    // From here on the flags add up: an active car that needs fuel and has a module upgrade within
    // reach ends as 1 + 2 + 16 = 19.
    if (car.CanUpgradeAnyModule(wallet, ignored)) state |= State::ModuleUpgradeAvailable;
    if (car.CanUpgradeWithItems(wallet, ignored)) state |= State::CarLevelUpAvailable;
    if (car.IsPartMaxed(CarPartIdentifier::master)) state |= State::IsMaxed;
    if (car.NeedsRefuelling()) state |= State::NoFuel;
    return state;
}

/// The owned car with the most trophies now; on a tie, the first in inventory order.
std::shared_ptr<const CarItem> BestCar(const PrivateProfile& profile) {
    std::vector<std::shared_ptr<const CarItem>> owned;
    std::ranges::copy_if(profile.inventory.GetAllCars(), std::back_inserter(owned),
                         [](const auto& car) { return car->Owned(); });
    const auto trophies = [&profile](const auto& car) {
        return profile.playerTrophies.GetCarCurrentTrophies(car->GetUniqueId());
    };
    // The sort is descending and stable: with trophies of 300, 500 and 500, the first of the two
    // 500s comes to the front.
    std::ranges::stable_sort(owned, std::greater{}, trophies);
    return owned.empty() ? nullptr : owned.front();
}

}  // namespace

CarThumbnailView::ViewModel CarThumbnailViewModelFactory::CarItemToViewModel(const GameContext& gameContext,
                                                                             const CarItem& carItem) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const PrivateProfile& profile = *gameContext.privateProfile;
    const PlayerTrophies& trophies = profile.playerTrophies;
    const CarData& data = *carItem.Data();
    const UniqueId carId = carItem.GetUniqueId();

    CarThumbnailView::ViewModel model;
    model.carState = StateOf(gameContext, carItem);
    // This is the power at the car's present level, whereas the roster sorts by MaxedAttributes,
    // so the numbers on neighbouring cards need not fall in order.
    model.powerRating = database.GetCarPartsData().GetPower(carItem.CurrentAttributes());
    std::tie(model.currentBlueprints, model.nextLevelBlueprints) = GetBlueprints(gameContext, carItem);
    model.name = data.Title();
    std::tie(model.tour, model.tourIcon) = GetTourData(gameContext, carItem);
    model.carTier = data.config->tier;
    model.carTierColor = database.ColorPerTier().GetColorForTier(model.carTier);
    model.carLevel = carItem.GetCurrentLevel(CarPartIdentifier::master);
    model.category = database.GetCarCategory().GetCategoryIcon(data.config->category);
    model.carTrophies = trophies.GetCarCurrentTrophies(carId);
    model.carMaxTrophies = trophies.GetCarMaxTrophies(carId);
    model.maxTour = database.GetTourDataForTrophies(model.carMaxTrophies)->config->tour;
    // Without an owned car, the maxCurrent fields keep their defaults.
    if (const auto best = BestCar(profile)) {
        model.maxCurrentTrophiesCarId = best->GetUniqueId();
        model.maxCurrentTrophies = trophies.GetCarCurrentTrophies(model.maxCurrentTrophiesCarId);
        model.maxCurrentTrophiesCarThumbnail = CarPicture(*best);
        model.maxCurrentTrophiesCarTour = GetTourData(gameContext, *best).first;
    }
    // The card shows the car as the player dressed it in the garage.
    model.carThumbnail = CarPicture(carItem);
    model.carId = carId;
    return model;
}

std::pair<int, int> CarThumbnailViewModelFactory::GetBlueprints(const GameContext& gameContext,
                                                                const CarItem& carItem) {
    constexpr std::pair<int, int> None{-1, -1};
    // A maxed car has no next step, so this answers before any price is looked up.
    if (carItem.IsPartMaxed(CarPartIdentifier::master)) return None;
    const auto price =
        carItem.Owned() ? carItem.GetNextPartUpgrade(CarPartIdentifier::master) : carItem.GetUnlockCost();
    if (!price) return None;
    const auto [currency, needed] = Utils::GetFirstCurrencyCostByType(
        *price, CurrencyType::Blueprint, gameContext.configDatabase->Currencies());
    // An empty currency is taken to mean that the price has no blueprint line. Returning 0 as the
    // needed amount would not do, because the card hides its blueprint row only for a number below
    // 0.
    if (currency.IsEmpty()) return None;
    // For a step that takes 30 blueprints with 12 held, this gives {12, 30}. The held amount is
    // passed on uncapped, so 45 held gives {45, 30}.
    return {gameContext.privateProfile->userWallet.GetCurrencyAmount(currency), needed};
}

std::pair<int, std::string> CarThumbnailViewModelFactory::GetTourData(const GameContext& gameContext,
                                                                      const CarItem& carItem) {
    const auto tour = gameContext.privateProfile->playerTrophies.GetCarCurrentTour(carItem.GetUniqueId());
    return {tour->config->tour, tour->icon};
}

}  // namespace velkor
