#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "server/boot/server_defines.h"

namespace protos {
class CreateMatchRequest;
class CreateMatchResponse;
}  // namespace protos

namespace velkor {

class ConfigDatabase;
class GameplayMatchRemote;
class GameplayServer;
class MiraboClusterServer;

/// The dedicated race server: a room of the scheduler and a member of the cluster, which runs the matches
/// that the backend asks for and reports on them. When its start fails, the world quits with exit code 1.
class ServerStartup : public Component {
public:
    explicit ServerStartup(ServerDefines defines);
    ~ServerStartup() override;

    /// Null until the backend has been found.
    GameplayServer* Server() const { return _gameplayServer.Get(); }

    RunOrder Order() const override { return RunOrder::Last; }

private:
    void OnStart() override;
    void OnLateUpdate() override { UpdateValdore(); }
    void OnQuit() override { _valdoreClient->ForceTerminatedStatus(); }
    void OnDestroy() override;

    Routine InitializeGameServer();
    void Fail(std::string_view reason);
    protos::CreateMatchResponse ReceivedCreateMatch(const protos::CreateMatchRequest& request);
    /// The scheduler's status, with the room's matches.
    void RegisterIntoValdore();
    void UpdateValdore();
    /// Reports the status at once, changed or not.
    void ForceUpdateValdore();
    void UpdateMetadata();

    ServerDefines _defines;
    std::unique_ptr<IGameplayValdoreClient> _valdoreClient;
    std::unique_ptr<MiraboClusterServer> _clusterInterface;
    std::unique_ptr<GameplayMatchRemote> _remoteClient;
    std::shared_ptr<ConfigDatabase> _configDatabase;
    Ref<GameplayServer> _gameplayServer;
    int _exitCode = 0;
};

}  // namespace velkor
