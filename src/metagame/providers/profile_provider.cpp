/*
 * Sends changes to the player's profile, and lookups of others, as JSON requests. They use the
 * request queue, except for the change of name and flag. Key spellings differ between routes, as
 * in carId, chestID and RecoverID, and must not be made uniform.
 */
#include "metagame/providers/profile_provider.h"

#include "metagame/replies/profile_response.h"

namespace velkor {

// The id goes out as a car id, so it must be that of a car.
Task<RequestError> ProfileProvider::EquipCar(UniqueId itemId) {
    return Handler().Request(EquipItemOnDeckRoute, Json::Object({{"carId", ToJson(itemId)}}));
}

Task<Reply<PublicProfileResponse>> ProfileProvider::PublicProfile(UniqueId publicId) const {
    return Handler().Request<PublicProfileResponse>(PublicProfileRoute,
                                                    Json::Object({{"publicId", ToJson(publicId)}}));
}

Task<RequestError> ProfileProvider::GetFreeCoins() {
    return Handler().Request(GetFreeCoinsRoute, Json::Object());
}

Task<RequestError> ProfileProvider::CollectTrophyRoadReward(UniqueId itemId) {
    return Handler().Request(CollectTrophyRoadRewardRoute, Json::Object({{"rewardId", ToJson(itemId)}}));
}

// Gives back the access token that the server returns for the code; storing it or signing in with
// it is left to the caller.
Task<Reply<ProfileProvider::AccountRecoveryResponse>> ProfileProvider::RecoverProgress(
    const std::string& code) const {
    return Handler().Request<AccountRecoveryResponse>(RecoverAccountRoute,
                                                      Json::Object({{"RecoverID", ToJson(code)}}));
}

Task<Reply<ProfileProvider::OpenChestResponse>> ProfileProvider::OpenChest(UniqueId chestId) {
    return Handler().Request<OpenChestResponse>(OpenChestRoute, Json::Object({{"chestID", ToJson(chestId)}}));
}

// All three values go out on each call, even if just one has changed.
Task<RequestError> ProfileProvider::ChangeNameAndFlag(const std::string& name, UniqueId flagId,
                                                      UniqueId profileImageId) {
    return Handler().RequestOffQueue(
        ChangeNameRoute,
        Json::Object(
            {{"Name", name}, {"FlagID", ToJson(flagId)}, {"ProfileImageId", ToJson(profileImageId)}}));
}

}  // namespace velkor
