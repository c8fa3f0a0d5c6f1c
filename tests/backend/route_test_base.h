#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "backend/player/live_player.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "data/progression/trophy_road_reward_data.h"
#include "data/race/tour_data.h"
#include "engine/core/wall_clock.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/profile/profile_record.h"
#include "tests/backend/backend_test_base.h"
#include "tests/engine/core/test_date.h"

namespace velkor {

/// A new player whose state the test sets through the server's own copy of them, on the test's date.
struct RouteTest : TestDate, NewPlayerTest {
    RouteTest() : NewPlayerTest([this] { return now; }) {}
    ~RouteTest() override { Service<WallClock>().SetSource(SystemUtcNow); }

    /// Changes the player's record on the server, and lets the change be stored.
    void Change(const std::function<void(PlayerLedger)>& change) {
        const auto player = Server().FindPlayer(PublicId());
        change({player->record.profile, Server().Catalogue()});
        Server().Changed(*player);
        Step();
    }
    /// Changes a car of the player on the server, through the view of it that the rules use.
    void ChangeCar(UniqueId carId, const std::function<void(CarItem&)>& change) {
        Change([&](PlayerLedger player) {
            const auto item = player.Car(carId);
            change(*item);
            player.Store(*item);
        });
    }
    /// The player's car as the server's record holds it now.
    std::shared_ptr<CarItem> ServerCar(UniqueId carId) {
        return PlayerLedger{Server().FindPlayer(PublicId())->record.profile, Server().Catalogue()}.Car(carId);
    }
    void Give(UniqueId currency, int amount) {
        Change([&](PlayerLedger player) { player.ApplyReward(CurrencyReward{currency, amount}); });
    }

    int Balance(UniqueId currency) {
        return UserWallet::AmountIn(Stored(PublicId()).profile.wallet.currencies, currency);
    }
    const ProfileRecord::CarResponse& StarterCar() {
        stored = Stored(PublicId());
        return stored.profile.cars.at(0);
    }

    CallResult Call(const std::string& route, const Json& body = Json::Object()) {
        return link.Call("metagame." + route, body);
    }

    /// The first pack of the catalogue that costs this currency and gives a reward of this type.
    std::shared_ptr<StorePackData> Pack(UniqueId currency, RewardType type) {
        for (const auto& pack : catalogue.Packs()) {
            const auto& config = *pack->config;
            if (config.buyInfo.currencyCost.contains(currency) && config.rewards.size() == 1 &&
                config.rewards[0].type == type)
                return pack;
        }
        throw std::logic_error("No such pack");
    }

    /// A step of the tutorial whose trace the stored record keeps: what brings the record just short of it,
    /// where there is such a thing, and what then shows it.
    struct TutorialStepTrace {
        std::string step;
        std::function<void(RouteTest&)> almost;
        std::function<void(RouteTest&)> done;
    };
    /// Those steps of a player past the name, in an order in which each one's trace is short of the next.
    std::vector<TutorialStepTrace> TutorialStepTraces() const {
        const auto onCar = [](CarPartIdentifier part, int level) {
            return [part, level](RouteTest& test) {
                test.ChangeCar(test.car, [&](CarItem& car) { car.SetCurrentAbsoluteLevel(part, level); });
            };
        };
        const auto trophies = [](int amount) {
            return [amount](RouteTest& test) {
                test.Change([&](PlayerLedger player) {
                    player.ApplyReward(EloReward{amount, player.record.activeCarId});
                });
            };
        };
        // The first prize of the road lies within the first tour, short of the next.
        const int nextTour = catalogue.Tours()[size_t{1}]->config->minTrophiesToEnter;
        int firstPrize = std::numeric_limits<int>::max();
        for (const auto& prize : catalogue.TrophyRoadRewards())
            firstPrize = std::min(firstPrize, prize->config->trophies);
        EXPECT_GT(firstPrize, 0);
        EXPECT_LT(firstPrize, nextTour);
        const int stageUp = CarPartBaseData::Item::StageUpAbsoluteLevel;
        return {
            {"StageUpStep", onCar(CarPartIdentifier::engine, stageUp - 1),
             onCar(CarPartIdentifier::engine, stageUp)},
            {"FirstOnlineMatchStep", nullptr,
             [](RouteTest& test) {
                 test.Change([](PlayerLedger player) {
                     player.record.recentMatches.push_back({.matchId = UniqueId::Generate()});
                 });
             }},
            {"GlobalTrophyRoadStep", nullptr, trophies(firstPrize)},
            {"TourPromotionPopUpStep", trophies(nextTour - firstPrize - 1), trophies(1)},
            {"CarLevelUpStep", nullptr, onCar(CarPartIdentifier::master, 1)},
            {"SpikesStep", nullptr, onCar(CarPartIdentifier::master, 2)},
            {"OutOfFuelStep", nullptr,
             [](RouteTest& test) {
                 test.ChangeCar(test.car, [](CarItem& car) { car.DecrementService(car.CurrentService()); });
             }},
        };
    }

    const ConfigDatabase& catalogue = *ConfigDatabase::BuiltIn();
    const UniqueId soft = catalogue.SoftCurrencyData()->id;
    const UniqueId hard = catalogue.HardCurrencyData()->id;
    const UniqueId car = catalogue.GetBackendConfig().starter.car;
    PlayerRecord stored;
};

}  // namespace velkor
