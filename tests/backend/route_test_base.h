#pragma once

#include <functional>

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "tests/backend/backend_test_base.h"

namespace velkor {

/// A new player whose state the test sets through the server's own copy of them.
struct RouteTest : NewPlayerTest {
    RouteTest() {
        Service<WallClock>().SetSource([this] { return now; });
    }
    ~RouteTest() override { Service<WallClock>().SetSource(SystemUtcNow); }

    /// Changes the player on the server, and lets the change be stored.
    void Change(const std::function<void(PrivateProfile&)>& change) {
        const auto player = Server().FindPlayer(PublicId());
        change(Server().Game(*player));
        Server().Changed(*player);
        Step();
    }
    void Give(UniqueId currency, int amount) {
        Change([&](PrivateProfile& profile) { profile.userWallet.GiveCurrencyReward(currency, amount); });
    }

    int Balance(UniqueId currency) { return Stored(PublicId()).Currency(currency); }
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
