/*
 * Declares the requests on the player's record, with the two reply types that belong to them
 * alone. Each reply lists its JSON keys in Fields, through which a visitor reaches the members.
 * Methods that change the record are not const, while the lookup and the recovery are.
 */
#pragma once

#include <string>

#include "metagame/providers/provider.h"
#include "metagame/replies/profile_response.h"

namespace velkor {

/// Changes to the player's own profile, and a look at others'.
class ProfileProvider : public AProvider {
public:
    // Differs from the legacy reply that ChestProvider uses: the rewards here are RewardData, so
    // the two cannot be swapped.
    struct OpenChestResponse {
        std::string code;
        std::string msg;
        std::vector<RewardData> rewards;

        // The visitor's type is left open, so one list of keys serves whatever walks the fields. A
        // new member needs a line here, or it is skipped.
        void Fields(auto& field) {
            field("Code", code);
            field("Msg", msg);
            field("Rewards", rewards);
        }
    };

    struct AccountRecoveryResponse {
        UniqueId accessToken;

        void Fields(auto& field) { field("AccessToken", accessToken); }
    };

    using AProvider::AProvider;

    Task<RequestError> EquipCar(UniqueId itemId);
    Task<Reply<PublicProfileResponse>> PublicProfile(UniqueId publicId) const;
    Task<RequestError> GetFreeCoins();
    Task<RequestError> CollectTrophyRoadReward(UniqueId itemId);
    Task<Reply<AccountRecoveryResponse>> RecoverProgress(const std::string& code) const;
    // Opens a chest by its id, whereas ChestProvider goes by slot or pending chest.
    Task<Reply<OpenChestResponse>> OpenChest(UniqueId chestId);
    /// Off the queue: a refusal reconnects nothing, and its caller hears it.
    Task<RequestError> ChangeNameAndFlag(const std::string& name, UniqueId flagId, UniqueId profileImageId);

private:
    // The constant speaks of an item on a deck, but the route equips a car.
    static constexpr const char* EquipItemOnDeckRoute = "metagame.playerHandler.equipCar";
    static constexpr const char* PublicProfileRoute = "metagame.playerHandler.publicProfile";
    static constexpr const char* GetFreeCoinsRoute = "metagame.playerHandler.getFreeCoins";
    static constexpr const char* CollectTrophyRoadRewardRoute = "metagame.trophyroadHandler.collectReward";
    static constexpr const char* RecoverAccountRoute = "metagame.playerHandler.recoverAccount";
    static constexpr const char* OpenChestRoute = "metagame.chestHandler.openChest";
    static constexpr const char* ChangeNameRoute = "metagame.playerHandler.changeName";
};

}  // namespace velkor
