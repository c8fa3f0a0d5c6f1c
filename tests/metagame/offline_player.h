#pragma once

#include "data/config_database.h"
#include "metagame/client/offline_metagame_client.h"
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

/// The profile that the game reads, to set a test's scene: the game changes it through its player's actions
/// alone.
inline std::shared_ptr<PrivateProfile> Staged(const std::shared_ptr<const PrivateProfile>& profile) {
    return std::const_pointer_cast<PrivateProfile>(profile);
}

}  // namespace velkor
