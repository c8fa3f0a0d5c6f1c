#include "metagame/providers/profile_provider.h"

namespace velkor {

Task<RequestError> ProfileProvider::EquipCar(UniqueId itemId) {
    return Handler().Request("metagame.playerHandler.equipCar", Json::Object({{"carId", ToJson(itemId)}}));
}

Task<Reply<PublicProfileResponse>> ProfileProvider::PublicProfile(UniqueId publicId) {
    return Handler().Request<PublicProfileResponse>("metagame.playerHandler.publicProfile",
                                                    Json::Object({{"publicId", ToJson(publicId)}}));
}

Task<RequestError> ProfileProvider::GetFreeCoins() {
    return Handler().Request("metagame.playerHandler.getFreeCoins", Json::Object());
}

Task<RequestError> ProfileProvider::CollectTrophyRoadReward(UniqueId itemId) {
    return Handler().Request("metagame.trophyroadHandler.collectReward",
                             Json::Object({{"rewardId", ToJson(itemId)}}));
}

Task<Reply<ProfileProvider::AccountRecoveryResponse>> ProfileProvider::RecoverProgress(
    const std::string& code) {
    return Handler().Request<AccountRecoveryResponse>("metagame.playerHandler.recoverAccount",
                                                      Json::Object({{"RecoverID", ToJson(code)}}));
}

Task<Reply<ProfileProvider::OpenChestResponse>> ProfileProvider::OpenChest(UniqueId chestId) {
    return Handler().Request<OpenChestResponse>("metagame.chestHandler.openChest",
                                                Json::Object({{"chestID", ToJson(chestId)}}));
}

void ProfileProvider::ChangeNameAndFlag(const std::string& name, UniqueId flagId, UniqueId profileImageId) {
    Handler().RequestOffQueue(
        "metagame.playerHandler.changeName",
        Json::Object(
            {{"Name", name}, {"FlagID", ToJson(flagId)}, {"ProfileImageId", ToJson(profileImageId)}}));
}

}  // namespace velkor
