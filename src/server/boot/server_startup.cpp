/*
 * Brings the dedicated server up and links its matches to the backend and the scheduler. OnStart
 * registers with the scheduler, then joins the cluster, whose ready callback starts
 * InitializeGameServer: listen, open the remote calls, load the configuration and only then accept
 * matches. Each match reports its fee and result back through _remoteClient. A failure in that
 * routine goes through Fail, which ends the process by way of the scheduler client.
 */
#include "server/boot/server_startup.h"

#include <google/protobuf/util/json_util.h>

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/info/build_info.h"
#include "race/match/versus_match.h"
#include "server/boot/backend_messages.h"
#include "server/cluster/gameplay_match_remote.h"
#include "server/match/gameplay_server.h"
#include "transport/api_factory.h"

namespace velkor {

// The null client lets the other methods use _valdoreClient without a test until OnStart replaces
// it.
ServerStartup::ServerStartup(ServerDefines defines)
    : _defines(std::move(defines)), _valdoreClient(std::make_unique<NullGameplayValdoreClient>()) {}

ServerStartup::~ServerStartup() = default;

void ServerStartup::OnStart() {
    Owner().KeepAcrossScenes();
    Log::Info("Init Server {}", BuildInfo::AppVersion());
    RegisterIntoValdore();

    // The Ref turns the callback into a no-op if this component is gone by the time the cluster is
    // ready.
    const auto ready = [self = Ref(this)] {
        if (self) self->StartRoutine(self->InitializeGameServer());
    };
    _clusterInterface =
        std::make_unique<MiraboClusterServer>(_defines.cluster, _defines.serverId, _defines.stack, ready);
    // Initialize returns true for failure, hence the name given to its result.
    if (const bool failed = _clusterInterface->Initialize(); failed) World::Current().Quit(1);
}

void ServerStartup::RegisterIntoValdore() {
    const auto terminate = [self = Ref(this)] {
        if (self) self->_valdoreClient->Terminate();
    };
    // _exitCode is read when the callback runs, not now, so a code set later by Fail still reaches
    // Quit.
    _valdoreClient = std::make_unique<GameplayValdoreClient>(_defines.scheduler, terminate,
                                                             [this] { World::Current().Quit(_exitCode); });
    _valdoreClient->SendStatus();
}

void ServerStartup::UpdateValdore() {
    UpdateMetadata();
    _valdoreClient->Update();
}

void ServerStartup::ForceUpdateValdore() {
    UpdateMetadata();
    _valdoreClient->UpdateAndForceSendStatus();
}

void ServerStartup::OnDestroy() {
    if (_gameplayServer) _gameplayServer->Stop();
    if (_clusterInterface) _clusterInterface->Destroy();
}

Routine ServerStartup::InitializeGameServer() {
    // Assigned before it is initialized, so OnDestroy stops it even if a later step fails.
    _gameplayServer =
        Owner().AddComponent<GameplayServer>(ServerApiFactory::CreateServer(ConnectionAPI::Kcp));
    if (!_gameplayServer->Initialize(_defines.port, _defines.networking))
        co_return Fail(fmt::format("Cannot listen on UDP port {}", _defines.port));

    _remoteClient = std::make_unique<GameplayMatchRemote>(*_clusterInterface);
    if (!_remoteClient->StartListening()) co_return Fail("GameplayMatchRemote start fail");

    protos::MetagameHashArg request;
    for (const std::string& file : ConfigDatabase::ConfigFilesNames()) request.add_files(file);
    const auto reply = _remoteClient->RequestMetagameHashes(request);
    if (!reply) co_return Fail("Metagame config request fail");

    try {
        _configDatabase = ConfigDatabase::Instance();
        co_await _configDatabase->Load(ConfigHashes(reply->hashes().begin(), reply->hashes().end()));
    } catch (const std::exception& error) {
        co_return Fail(fmt::format("Cannot load the configuration: {}", error.what()));
    }
    // Comes last, because ReceivedCreateMatch uses the loaded configuration and the listening
    // server's port.
    _remoteClient->SetCreateMatchAction(std::bind_front(&ServerStartup::ReceivedCreateMatch, this));
    Log::Info("Serving on UDP port {}", _gameplayServer->Port());
}

void ServerStartup::Fail(std::string_view reason) {
    Log::Write(LogLevel::Error, reason);
    // Set before Terminate, since the client's quit callback reads it.
    _exitCode = 1;
    _valdoreClient->Terminate();
}

protos::CreateMatchResponse ServerStartup::ReceivedCreateMatch(const protos::CreateMatchRequest& request) {
    if (std::string json; google::protobuf::util::MessageToJsonString(request, &json).ok())
        Log::Write(LogLevel::Info, json);

    const UniqueId trackId = UniqueId::Parse(request.trackid());
    const MatchConfig config = VersusMatchConfig(*_configDatabase, UniqueId::Parse(request.matchid()),
                                                 UniqueId::Parse(request.tourid()), trackId);
    const auto willStart = [this](const RaceStartState& start) {
        _remoteClient->ChargeMatchFee(FeeRequestFor(start));
    };
    // trackId is captured by value, as the callback runs after this call has returned;
    // EndRequestFor needs it because it takes the track separately from the end state.
    const auto ended = [this, trackId](const RaceEndState& end) {
        _remoteClient->MatchEnd(EndRequestFor(end, trackId));
        // Sends the new match count at once instead of leaving it to the next UpdateValdore.
        ForceUpdateValdore();
    };
    _gameplayServer->CreateMatch(RacersOf(request, *_configDatabase), config, _configDatabase,
                                 {willStart, ended});

    // Also when the match runs already, so that the backend may repeat a call.
    protos::CreateMatchResponse response;
    response.set_success(true);
    response.set_port(_gameplayServer->Port());
    return response;
}

void ServerStartup::UpdateMetadata() {
    // The server is null until InitializeGameServer has run, and the count is then reported as 0.
    _valdoreClient->SetActiveMatches(
        _gameplayServer ? static_cast<int>(_gameplayServer->ActiveMatches().size()) : 0);
}

}  // namespace velkor
