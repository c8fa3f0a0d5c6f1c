#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/matchmaking/match_service.h"
#include "platform/cluster/mirabo_cluster.h"
#include "protos/create_match.pb.h"
#include "tests/engine/scene/world_test_base.h"

namespace google::protobuf {
class MessageLite;
}

namespace velkor {

class MetagameBackend;

/// The backend's matchmaking in a cluster whose one race server is the test: it takes every race that it is
/// offered, on port 7777 of the host "box", keeps what it was asked, and calls the backend as a race server
/// does. Matchmaking steps with the test's world.
class StandInRaceServer {
public:
    explicit StandInRaceServer(WorldTest& test);
    ~StandInRaceServer();

    /// Matchmaking starts on the backend, as it does when the backend starts; the race server joins the
    /// cluster the first time.
    void StartMatches(MetagameBackend& backend);
    /// Matchmaking stops, as it does when the backend goes.
    void StopMatches() { matches.reset(); }
    /// Whether matchmaking knows a race server.
    bool Known() const;
    /// The race server goes, and never answers again.
    void Terminate();
    /// Another race server joins the cluster in place of one that went.
    void Replace();

    /// Calls "metagame.matchRemote.`route`" as the race server does, from a thread of its own while the
    /// test's world runs; whether the backend answered that it succeeded.
    bool Tell(const std::string& route, const google::protobuf::MessageLite& request);

    /// What it was asked to race, in order.
    std::vector<protos::CreateMatchRequest> Created();

private:
    WorldTest& _test;
    std::mutex _mutex;
    std::vector<protos::CreateMatchRequest> _created;
    std::shared_ptr<IClusterServices> _services = MakeInProcessClusterServices();
    std::optional<MiraboCluster> _raceServer;
    int _servers = 0;  ///< that have joined

public:
    std::optional<MatchService> matches;  ///< last, so that it goes first

private:
    Subscription _updating;
};

}  // namespace velkor
