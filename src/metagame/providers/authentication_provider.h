#pragma once

#include <string>

#include "metagame/providers/provider.h"
#include "metagame/replies/profile_response.h"
#include "metagame/replies/small_responses.h"

namespace velkor {

/// Signs the player in. A new player's token is the empty id.
class AuthenticationProvider : public AProvider {
public:
    using AProvider::AProvider;

    Task<Reply<ProfileResponse>> AuthenticateUser(UniqueId token);
    Task<Reply<HashResponse>> GetConfigHashes(const std::vector<std::string>& files);

private:
    static constexpr const char* AuthenticateRoute = "metagame.playerHandler.authenticate";
    static constexpr const char* ConfigHashesRoute = "metagame.metagameHandler.metagameHashes";
};

}  // namespace velkor
