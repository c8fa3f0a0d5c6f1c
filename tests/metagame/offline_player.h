#pragma once

#include "data/config_database.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"

namespace velkor {

/// The offline client's answer to signing in.
inline ProfileResponse OfflineProfileReply() {
    return FromJsonText<ProfileResponse>(
        OfflineMetagameClient::StandardReplies().at("metagame.playerHandler.authenticate"));
}

inline std::shared_ptr<PrivateProfile> MakeProfile(const ProfileResponse& reply = OfflineProfileReply()) {
    return std::make_shared<PrivateProfile>(reply, ConfigDatabase::BuiltIn());
}

}  // namespace velkor
