#pragma once

#include "data/config_database.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/player_buyer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"

namespace velkor {

/// The offline client's answer to signing in.
inline ProfileResponse OfflineProfileReply() {
    return FromJsonText<ProfileResponse>(
        OfflineMetagameClient::StandardReplies().at("metagame.playerHandler.authenticate"));
}

inline std::shared_ptr<PrivateProfile> MakeProfile(const ProfileResponse& reply = OfflineProfileReply()) {
    return std::make_shared<PrivateProfile>(reply.profile, ConfigDatabase::BuiltIn());
}

/// Sets a test's scene in a profile's record, through the door that the economy's rules use, and brings its
/// views up to it.
inline void Stage(PrivateProfile& profile, const std::function<void(PlayerLedger)>& edit) {
    profile.Change(edit);
}
/// Gives, or takes with a negative amount, a currency in the record, as a reward does.
inline void StageCurrency(PrivateProfile& profile, UniqueId currency, int amount) {
    Stage(profile, [&](PlayerLedger player) { player.ApplyReward(CurrencyReward{currency, amount}); });
}
/// Gives, or takes, trophies of a car in the record, as a race's reward does.
inline void StageTrophies(PrivateProfile& profile, UniqueId carId, int trophies) {
    Stage(profile, [&](PlayerLedger player) { player.ApplyReward(EloReward{trophies, carId}); });
}
/// Changes one car of the record, through the rules' view of it.
inline void StageCar(PrivateProfile& profile, UniqueId carId, const std::function<void(CarItem&)>& edit) {
    profile.Change([&](PlayerLedger player) {
        const auto car = player.Car(carId);
        edit(*car);
        player.Store(*car);
    });
}

/// The store's buyer of a profile without providers: its actions change the profile alone.
inline std::shared_ptr<PlayerBuyer> BuyerOf(std::shared_ptr<PrivateProfile> profile) {
    return std::make_shared<PlayerBuyer>(
        std::make_shared<PlayerActions>(std::move(profile), nullptr, ConfigDatabase::BuiltIn()));
}

}  // namespace velkor
