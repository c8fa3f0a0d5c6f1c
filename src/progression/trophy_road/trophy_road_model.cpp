/*
 * Turns the configured rewards of one trophy-road stop into what its card shows: an amount, a
 * title, sprites and a type. VisitAll unpacks the records and std::visit picks the overload for
 * each kind, which looks its id up in the configuration and appends to Rewards. Kinds that the
 * road has no card for end in a std::logic_error instead of an entry.
 */
#include "progression/trophy_road/trophy_road_model.h"

#include <stdexcept>

#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "data/economy/gacha_data.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"

namespace velkor {
namespace {

// The kind completes the sentence, so "fuel" gives "The trophy road cannot show a reward of fuel".
[[noreturn]] void NotOnTheRoad(std::string_view kind) {
    throw std::logic_error(fmt::format("The trophy road cannot show a reward of {}", kind));
}

}  // namespace

void TrophyRoadRewardModelList::Visit(const CurrencyReward& reward) {
    const auto currency = _gameContext.configDatabase->Currencies()[reward.currencyId];
    // Hard currency is shown as soft: the cards of both are drawn alike.
    Rewards.push_back({.Amount = reward.amount,
                       .Title = currency->Title(),
                       .Icon = currency->icon,
                       .Type = RewardType::Soft});
}

void TrophyRoadRewardModelList::Visit(const BlueprintReward& reward) {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const auto currency = database.Currencies()[reward.currencyId];
    // The car as the player dressed it, as the other cards show it; the catalogue's before it is hers.
    const auto data = database.GetCarFromBlueprintID(reward.currencyId);
    // Without catalogue data or a profile there is no car to look for, and the null pointer makes
    // Icon below fall back to the blueprint's own. The same happens when the car is found but not
    // owned.
    const auto car =
        data && _gameContext.privateProfile ? _gameContext.privateProfile->FindCar(data->id) : nullptr;
    Rewards.push_back({.Amount = reward.amount,
                       .Title = currency->Title(reward.amount),
                       .Icon = car && car->Owned() ? CarPicture(*car) : currency->icon,
                       .Type = RewardType::Blueprint});
}

void TrophyRoadRewardModelList::Visit(const UpgradeKitReward& reward) {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(database.Currencies()[reward.currencyId]);
    // The cast yields null both for an empty entry and for a currency of another class, so one
    // check covers both before the pointer is used.
    if (!kit) throw std::out_of_range("That currency is no upgrade kit");
    const CarUpgradeKitViewModel sprites = database.GetUpgradeKitConfig(*kit);
    Rewards.push_back({.Amount = reward.amount,
                       .Title = kit->Title(),
                       .Icon = sprites.moduleIcon,
                       .CategoryIcon = sprites.carCategoryIcon,
                       .Color = sprites.rarityBgColor,
                       .Type = RewardType::UpgradeKit,
                       .PartIdentifier = kit->module});
}

void TrophyRoadRewardModelList::Visit(const ChestReward& reward) {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // Two lookups: the chest's id finds its gacha reward, and the type of that finds the gacha
    // whose icon is shown.
    const auto& gacha = database.Gachas().at(database.GetGachaRewards().at(reward.chestId).type);
    Rewards.push_back({.Amount = 1,
                       .Title = database.ChestTitle(reward.chestId),
                       .Icon = gacha->icon,
                       .Type = RewardType::Chest});
}

// std::visit compiles only if each kind of reward has an overload, so the kinds without a card
// need one too.
void TrophyRoadRewardModelList::Visit(const EloReward&) {
    NotOnTheRoad("trophies");
}

void TrophyRoadRewardModelList::Visit(const CarReward&) {
    NotOnTheRoad("a car");
}

void TrophyRoadRewardModelList::Visit(const CarUpgradeReward&) {
    NotOnTheRoad("a car upgrade");
}

void TrophyRoadRewardModelList::Visit(const FuelReward&) {
    NotOnTheRoad("fuel");
}

void TrophyRoadRewardModelList::Visit(const CarCustomizationReward&) {
    NotOnTheRoad("a customization");
}

// Entries are appended and Rewards is not cleared first, so each stop needs a list of its own.
void TrophyRoadRewardModelList::VisitAll(const std::vector<RewardData>& records) {
    for (const RewardData& record : records) {
        if (const auto reward = record.ToReward()) std::visit(*this, *reward);
    }
}

}  // namespace velkor
