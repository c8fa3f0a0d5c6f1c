#pragma once

#include "engine/scene/world.h"
#include "net/client/online_race.h"

namespace velkor {

/// A racer's whole client in a world of its own, with no window and a bot at the wheel.
class HeadlessRacer {
public:
    explicit HeadlessRacer(std::shared_ptr<const ConfigDatabase> database) : _database(std::move(database)) {}

    void Join(const MatchSetupInfo& setup, bool recordMatch = false);
    void Replay(const std::shared_ptr<const MatchRecord>& record);

    GameplayClient& Client() const { return *_client; }
    /// Null until the server has let the racer in.
    OnlineRace* Race() const { return _race.Get(); }
    /// Null until it stands on the grid.
    ICar* Car() const;
    /// Null until the server has ended the race.
    const RaceState* Result() const { return _race && _race->FinalState() ? &*_race->FinalState() : nullptr; }
    /// The code with which the join has failed, or else 0.
    int Refusal() const { return _refusal; }

    World& GetWorld() { return _world; }

private:
    void Connect(const MatchSetupInfo& setup, ClientMatchDependencyInjection dependencies);

    World _world;
    std::shared_ptr<const ConfigDatabase> _database;
    std::shared_ptr<GameplayClient> _client;
    Ref<OnlineRace> _race;
    int _refusal = 0;
};

}  // namespace velkor
