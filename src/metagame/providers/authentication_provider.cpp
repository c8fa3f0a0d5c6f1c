/*
 * Sends the sign-in and the query for config hashes straight to the handler, past the request
 * queue. Each wraps its one argument in a JSON object and hands back the typed reply unchanged.
 */
#include "metagame/providers/authentication_provider.h"

#include "metagame/replies/profile_response.h"

namespace velkor {

Task<Reply<ProfileResponse>> AuthenticationProvider::AuthenticateUser(UniqueId token) {
    return Handler().RequestOffQueue<ProfileResponse>(AuthenticateRoute,
                                                      Json::Object({{"PlayerID", ToJson(token)}}));
}

Task<Reply<HashResponse>> AuthenticationProvider::GetConfigHashes(const std::vector<std::string>& files) {
    return Handler().RequestOffQueue<HashResponse>(ConfigHashesRoute,
                                                   Json::Object({{"Files", ToJson(files)}}));
}

}  // namespace velkor
