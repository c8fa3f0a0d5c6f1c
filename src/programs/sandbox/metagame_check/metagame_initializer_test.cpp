/*
 * Drives the metagame client through one connection attempt and a few hash requests, each started
 * by a separate call. `Connect` talks to a real server and builds the request handler, which the
 * three request methods share and without which they return at once. `ConnectOffline` swaps in a
 * client with canned replies and leaves the handler as it was. Both replace `_client`, which is
 * what `Disconnect` acts on.
 */
#include "programs/sandbox/metagame_check/metagame_initializer_test.h"

#include "engine/io/content.h"
#include "foundation/module_data.h"
#include "metagame/client/client_proxies.h"
#include "metagame/client/mirabo_metagame_client.h"
#include "metagame/replies/profile_response.h"

namespace velkor::metagame_check {
namespace {

constexpr const char* AuthenticateRoute = "metagame.playerHandler.authenticate";
constexpr const char* HashRoute = "metagame.metagameHandler.metagamehash";
// Applies to requests made through the handler. Authentication goes straight to the client, so it
// is not slowed.
constexpr LineConditions SlowLine{.latency = 1.0, .jitter = 0.005};

Json HashBody() {
    return Json::Object({{"fileName", "league"}});
}

}  // namespace

Task<Reply<UserProfileResponse>> MetagameInitializerTest::Connect() {
    // The component may be destroyed while the connection is awaited, so this reference is tested
    // before any member is touched again. The local `client` likewise keeps its object alive if
    // another call replaces `_client`.
    const Ref<MetagameInitializerTest> self = this;
    const auto settings = ModuleData::Load<MetagameCheckData>();
    const auto client = _client = std::make_shared<MiraboMetagameClient>();
    if (!co_await client->Connect(settings.host, settings.port) || !self)
        co_return {ErrorResponse::NoReply()};

    // Set once the connection stands but before authentication is answered, so a rejected token
    // still leaves the request methods active.
    _requestHandler =
        std::make_shared<MetagameRequestHandler>(std::make_shared<ThrottleProxy>(client, SlowLine));
    const Json body = Json::Object({{"AccessToken", settings.accessToken}});
    co_return MapReply<UserProfileResponse>(co_await client->Request(AuthenticateRoute, body));
}

Task<Reply<UserProfileResponse>> MetagameInitializerTest::ConnectOffline() {
    const auto settings = ModuleData::Load<MetagameCheckData>();
    // Only the authenticate route has a canned reply, read from the content file named in the
    // settings.
    const auto client = _client = std::make_shared<OfflineMetagameClient>(
        CannedReplies{{AuthenticateRoute, Content::Read(settings.authenticateResponse)}});
    // No check of the component is needed after this wait, since what follows uses locals only.
    co_await client->Connect(settings.host, settings.port);
    co_return MapReply<UserProfileResponse>(co_await client->Request(AuthenticateRoute, Json::Object()));
}

void MetagameInitializerTest::RequestQueue() {
    if (_requestHandler) _requestHandler->Request<HashResponse>(HashRoute, HashBody());
}

void MetagameInitializerTest::RequestQueueNoResponse() {
    if (_requestHandler) _requestHandler->Request(HashRoute, HashBody());
}

void MetagameInitializerTest::RequestOffQueue() {
    if (_requestHandler) _requestHandler->RequestOffQueue<HashResponse>(HashRoute, HashBody());
}

void MetagameInitializerTest::Disconnect() {
    _client->Disconnect();
}

}  // namespace velkor::metagame_check
