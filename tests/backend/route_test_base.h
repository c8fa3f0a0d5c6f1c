#pragma once

#include <functional>

#include "backend/player/live_player.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/wall_clock.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/profile/profile_record.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {

/// A new player whose state the test sets through the server's own copy of them.
struct RouteTest : NewPlayerTest {
    RouteTest() {
        Service<WallClock>().SetSource([this] { return now; });
    }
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

    const ConfigDatabase& catalogue = *ConfigDatabase::BuiltIn();
    const UniqueId soft = catalogue.SoftCurrencyData()->id;
    const UniqueId hard = catalogue.HardCurrencyData()->id;
    const UniqueId car = catalogue.GetBackendConfig().starter.car;
    DateTime now = SystemUtcNow();
    PlayerRecord stored;
};

}  // namespace velkor
