#pragma once

#include <memory>

#include "car/input/car_input_handler_factory.h"
#include "net/record/match_playback_client.h"
#include "net/record/match_recorder_client.h"
#include "race/match/car_state_keeper_map.h"
#include "race/match/match_dependencies.h"
#include "race/match/net_time_sampler.h"

namespace velkor {

/// What makes a client's race offline, online, recorded or replayed. As it is made, it is offline.
struct ClientMatchDependencyInjection : IMatchDependencyInjection {
    /// `keepStates` dumps the local car's states at the end, to compare a match with its replay.
    static ClientMatchDependencyInjection Online(bool recordMatch, bool keepStates);

    std::shared_ptr<ICarStateKeeperMap> StateKeeperMap() const override { return stateKeeperMap; }
    std::shared_ptr<INetTimeSampler> GetNetTimeSampler() const override { return netTimeSampler; }

    std::shared_ptr<IClient> client;
    std::shared_ptr<IMatchRecorder> matchRecorder = std::make_shared<NullMatchRecorder>();
    std::shared_ptr<ICarInputHandlerFactory> inputHandlerFactory =
        std::make_shared<ArcadeCarInputHandlerFactory>();
    std::shared_ptr<ICarStateKeeperMap> stateKeeperMap = std::make_shared<NullCarStateKeeperMap>();
    std::shared_ptr<INetTimeSampler> netTimeSampler = std::make_shared<NetTimeSampler>();
    bool isReplay = false;  ///< nobody else races, so the race may wait for the player
};

/// A race played back from a record: the record's messages stand in for the server, and its inputs for
/// the player.
struct ReplayMatchDependencyInjection final : ClientMatchDependencyInjection {
    ReplayMatchDependencyInjection(std::shared_ptr<const MatchPlaybackClientData> data, bool keepStates);
};

}  // namespace velkor
