#include "screens/gallery/sample_player.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "data/race/track_data.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "foundation/time/app_date_time.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"

namespace velkor {
namespace {

/// Of each car the player owns, the best first: 3,310 in all, as the boards' samples rank the player.
constexpr std::array TrophiesOfCars{1'450, 880, 620, 360};
constexpr int SoftCoins = 48'250;
constexpr int HardGems = 1'340;
constexpr int Blueprints = 35;
/// How often each of those cars finished in each place: the trophies of every car were won in races, the
/// active one the most raced.
const std::array<std::vector<int>, TrophiesOfCars.size()> PlacesOfCars{{{12, 9, 7, 5, 4, 3, 2, 1},
                                                                        {4, 3, 3, 2, 1, 1, 0, 0},
                                                                        {3, 2, 2, 2, 1, 0, 0, 0},
                                                                        {1, 1, 2, 1, 1, 0, 0, 0}}};
/// Their top speeds, m/s: the active car's is the best.
constexpr std::array TopSpeedsOfCars{52.0f, 50.5f, 49.0f, 51.0f};
/// Of the active car, one below its last, so that its screen offers the next level.
constexpr int FirstCarLevel = 3;
/// What a new player's generated name ends with.
constexpr int NewcomerNumber = 1524;
/// The trophies that a newcomer's every race wins, placed about the middle of the grid.
constexpr int NewcomerRaceTrophies = 10;

/// The cars whose blueprints the player's offers hold: an offer puts a car in the garage, so the player has
/// none of them yet.
std::set<UniqueId> OfferedCars(const ConfigDatabase& database, const ProfileRecord& profile) {
    std::set<UniqueId> offered;
    for (const auto& offer : profile.offers) {
        for (const auto& reward : offer.rewards) {
            if (reward.type != RewardType::Blueprint) continue;
            if (const auto car = database.GetCarFromBlueprintID(reward.id)) offered.insert(car->id);
        }
    }
    return offered;
}

void AddCars(const ConfigDatabase& database, ProfileRecord& profile) {
    const ProfileResponse::CarResponse first = profile.cars.front();
    const std::set<UniqueId> offered = OfferedCars(database, profile);
    profile.cars.clear();
    int level = FirstCarLevel;
    int total = 0;
    for (const auto& car : database.Cars()) {
        if (profile.cars.size() == TrophiesOfCars.size()) break;
        if (offered.contains(car->id)) continue;
        ProfileResponse::CarResponse owned = first;
        owned.carId = car->id;
        owned.isNew = profile.cars.size() == 1;
        owned.parts = StockPartLevels();
        owned.parts[CarPartIdentifier::master] = level;
        owned.parts[CarPartIdentifier::engine] = level;
        owned.parts[CarPartIdentifier::gearbox] = level / 2;
        level = std::max(level - 1, 1);
        profile.cars.push_back(owned);

        const int trophies = TrophiesOfCars[profile.cars.size() - 1];
        total += trophies;
        const auto tour = database.GetTourDataForTrophies(trophies);
        profile.playerTrophies.trophiesPerCar[car->id] = {trophies, trophies, tour ? tour->id : UniqueId{}};
    }
    for (const auto& currency : database.Currencies()) {
        const auto car = currency->type == CurrencyType::Blueprint
                             ? database.GetCarFromBlueprintID(currency->id)
                             : nullptr;
        if (car && profile.playerTrophies.trophiesPerCar.contains(car->id))
            profile.wallet.currencies[currency->id] = Blueprints;
    }
    profile.activeCarId = profile.cars.front().carId;
    // The most that the player ever held is at least what they hold now.
    profile.playerTrophies.maxTrophies = total;
}

}  // namespace

ProfileResponse SamplePlayerReply(const ConfigDatabase& database) {
    auto reply = FromJsonText<ProfileResponse>(Content::Read("mocks/PrivateProfileMock.json"));
    ProfileRecord& profile = reply.profile;
    profile.name = "Rosa Vega";
    reply.profile.accessToken = UniqueId::Parse("5b7e2c1d-9f3a-4e8b-a6d0-1c2f3e4a5b6c");
    profile.wallet.currencies[database.SoftCurrencyData()->id] = SoftCoins;
    profile.wallet.currencies[database.HardCurrencyData()->id] = HardGems;
    for (const auto& offer : database.Offers()) {
        if (profile.offers.size() < 2)
            profile.offers.push_back({offer->id, AppDateTime::UtcNow(), offer->config->rewards});
    }
    AddCars(database, profile);

    for (const auto& [chest, config] : database.GetGachaRewards()) {
        if (profile.pendingChests.size() < 2) profile.pendingChests.push_back(chest);
    }
    const auto& tiers = database.GetPiggyBankData().piggyBankConfigs.data;
    if (!tiers.empty()) profile.piggyBank = {{.fillPoints = tiers.front().maxPoints * 9 / 10, .tier = 0}};
    // Races that agree with the streak and the trophies: more wins than its longest run, races in every car
    // that has trophies, and a lap on a track of the tours.
    profile.stats.winStreak = {3, 7};
    for (size_t car = 0; car < profile.cars.size(); ++car)
        profile.stats.carsStats[profile.cars[car].carId] = {PlacesOfCars[car], TopSpeedsOfCars[car]};
    if (database.Tracks().Count() > 0) profile.bestTimes[database.Tracks()[size_t{0}]->id] = 42.801f;
    // The profile's best lap is the best of those, as a race's settlement keeps it.
    profile.stats.bestLap = RaceSettlementRules::BestLapMilliseconds(profile.bestTimes);
    return reply;
}

std::shared_ptr<PrivateProfile> SamplePlayer(std::shared_ptr<const ConfigDatabase> database) {
    return std::make_shared<PrivateProfile>(SamplePlayerReply(*database).profile, std::move(database));
}

void Newcomer(PlayerLedger player, int trophies) {
    const ConfigDatabase& catalogue = player.catalogue;
    const BackendConfig& config = catalogue.GetBackendConfig();
    const BackendConfig::Starter& starter = config.starter;
    ProfileRecord& record = player.record;
    record.name = fmt::format("{}{}", config.playerNames.empty() ? "Player" : config.playerNames.front(),
                              NewcomerNumber);
    record.nameChosen = false;
    record.flagId = catalogue.GetFlag(starter.flag)->id;
    record.profileImageId = starter.profileImage;

    ProfileRecord::CarResponse car = record.cars.front();  // keeps a full tank
    car.carId = starter.car;
    car.isNew = false;
    car.parts =
        CarPartBaseData::Item(catalogue.Cars().Get(starter.car), starter.parts).GetPartsAbsoluteLevel();
    car.activePaint = starter.paint.IsEmpty() ? std::nullopt : std::optional(starter.paint);
    car.activePattern = starter.pattern.IsEmpty() ? std::nullopt : std::optional(starter.pattern);
    car.activeDecal.reset();
    record.cars = {car};
    record.activeCarId = starter.car;
    std::erase_if(record.customizations, [&](const auto& look) { return look.carId != starter.car; });

    std::vector<UniqueId> held;
    for (const auto& [currency, amount] : record.wallet.currencies) held.push_back(currency);
    for (const UniqueId currency : held) record.wallet.currencies[currency] = 0;
    for (const auto& [currency, amount] : starter.wallet) record.wallet.currencies[currency] = amount;

    const auto tour = catalogue.GetTourDataForTrophies(trophies);
    record.playerTrophies.trophiesPerCar.clear();
    record.playerTrophies.trophiesPerCar[starter.car] = {trophies, trophies, tour ? tour->id : UniqueId{}};
    record.playerTrophies.maxTrophies = trophies;
    record.collectedTrophyRoadRewards.clear();
    record.pendingChests.clear();
    if (record.piggyBank) record.piggyBank = {{.tier = 0}};

    // The tutorial's race, won, and as many more as the trophies took.
    std::vector<int> places(8, 0);
    places[0] = 1;
    places[3] = trophies / NewcomerRaceTrophies;
    record.stats.carsStats.clear();
    record.stats.carsStats[starter.car] = {places, TopSpeedsOfCars.back()};
    record.stats.winStreak = {places[3] > 0 ? 0 : 1, 1};
    record.recentMatches.clear();
}

void EmptyTank(PlayerLedger player) {
    const auto car = player.Car(player.record.activeCarId);
    car->DecrementService(car->CurrentService());
    player.Store(*car);
}

}  // namespace velkor
