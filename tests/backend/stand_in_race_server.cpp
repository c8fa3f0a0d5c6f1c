/*
 * Requests to race come in through the "createMatch" handler, which stores each under a mutex and
 * accepts it at once. Calls to the backend go out through `Tell` on a second thread, while the
 * test's thread keeps stepping the world, whose input phase updates matchmaking. `StartMatches`
 * comes first: it creates the matchmaking and, once, the race server.
 */
#include "tests/backend/stand_in_race_server.h"

#include <chrono>
#include <future>

#include <fmt/format.h>

#include "engine/scene/time.h"
#include "protos/charge_match_fee.pb.h"

namespace velkor {

StandInRaceServer::StandInRaceServer(WorldTest& test)
    : _test(test), _updating(test.world.On(Phase::Input).Subscribe([this] {
          if (matches) matches->Update(Time::RealNow());
      })) {}

StandInRaceServer::~StandInRaceServer() {
    // Unsubscribing first means that no input phase can reach matchmaking while it is torn down.
    _updating = {};
    matches.reset();
}

void StandInRaceServer::StartMatches(MetagameBackend& backend) {
    matches.emplace(backend,
                    MatchService::Settings{.cluster = ClusterSettings(),
                                           .matchmaking = MatchmakingData{.searchWindowSeconds = 0.1,
                                                                          .raceServerReturnSeconds = 0.5}},
                    _services);
    // `_servers` never goes down, so a restart after `Terminate` adds no server; that takes
    // `Replace`.
    if (_servers == 0) Replace();
}

void StandInRaceServer::Terminate() {
    _raceServer->Terminate();
}

void StandInRaceServer::Replace() {
    _raceServer.emplace(_services);
    _raceServer->RegisterRemote("gameRemote", "createMatch", [this](const std::string& bytes) {
        std::scoped_lock lock(_mutex);
        _created.emplace_back().ParseFromString(bytes);
        protos::CreateMatchResponse response;
        response.set_success(true);
        response.set_port(7777);
        // The promise is already kept, so the returned future is ready at once.
        std::promise<std::string> answer;
        answer.set_value(response.SerializeAsString());
        return answer.get_future();
    });
    // The count rises before the name is formatted: the first server is "race", the second
    // "race-2".
    const std::string id = _servers++ == 0 ? "race" : fmt::format("race-{}", _servers);
    _raceServer->Initialize({}, {.id = id, .type = "game", .hostname = "box"});
}

bool StandInRaceServer::Known() const {
    return matches && !matches->RaceServers().RaceServers().empty();
}

bool StandInRaceServer::Tell(const std::string& route, const google::protobuf::MessageLite& request) {
    const std::string bytes = request.SerializeAsString();
    // Capturing by reference holds because `call` is finished before this function returns.
    auto call = std::async(std::launch::async, [&] {
        return _raceServer->Rpc("metagame", Route::FromString("metagame.matchRemote." + route), bytes);
    });
    _test.RunUntilInRealTime(
        [&] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Both calls are answered with one flag, the first field.
    protos::ChargeMatchFeeResponse response;
    return response.ParseFromString(call.get()) && response.success();
}

std::vector<protos::CreateMatchRequest> StandInRaceServer::Created() {
    // The copy is made under the lock, as the handler may be appending.
    std::scoped_lock lock(_mutex);
    return _created;
}

}  // namespace velkor
