/*
 * Starts a backend and two race servers as child processes, joined through etcd and either NATS or
 * gRPC, then kills some of them and checks what the players hear. The tests poll each process's
 * log for signs of readiness and for port numbers. Players connect to the port read there, ask for
 * a match and gather the pushed answers in a list that the tests wait on. Both tests first wait
 * until the servers serve and the backend has noticed them.
 */
#include <chrono>
#include <csignal>

#include "backend/matchmaking/matchmaking.h"
#include "backend/storage/player_store.h"
#include "backend/storage/stored_races.h"
#include "data/config_database.h"
#include "engine/io/files.h"
#include "engine/io/json_mapping.h"
#include "engine/io/user_folders.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/match_response.h"
#include "metagame/replies/profile_response.h"
#include "platform/system/child_process.h"
#include "server/simulation/headless_racer.h"
#include "tests/backend/backend_test_base.h"
#include "tests/server/cluster/service_process.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::Each;
using testing::Field;

/// A program of ours, with its output in a file.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> flags,
            std::vector<std::string> environment = {})
        : _process(Command(name, std::move(flags)), {std::move(environment), _folder.Path() / "log"}) {}

    std::string Output() const { return Files::Read(_folder.Path() / "log"); }
    bool Says(std::string_view text) const { return Output().find(text) != std::string::npos; }

    /// The number that follows `marker` in the output, or 0 while there is none.
    int NumberAfter(std::string_view marker) const {
        const std::string output = Output();
        const size_t at = output.find(marker);
        // atoi stops at the first character that is no digit: with the marker " port ", the text "
        // port 7001, ready" gives 7001. The first occurrence counts, and a marker without a number
        // after it also gives 0.
        return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + marker.size());
    }

    // SIGKILL can't be caught, so the process ends without a chance to sign off or store anything
    // more. Its log can still be read afterwards, as the second test does for a killed server's
    // port.
    void Kill() { _process.Signal(SIGKILL); }
    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    static std::vector<std::string> Command(const std::string& name, std::vector<std::string> flags) {
        flags.insert(flags.begin(), ChildProcess::Sibling(name));
        return flags;
    }

    // Must stay above _process: members are built in order of declaration, and the process is
    // given a log path inside this folder.
    TemporaryFolder _folder;
    ChildProcess _process;
};

/// A player of the game, connected to the backend, who hears of the matches it finds.
struct Searcher {
    Searcher(WorldTest& test, int port) : link(test, port) {
        publicId = link.Authenticate().At("Profile").At("PublicId").AsString();
        link.client->OnRoute(std::string(Matchmaking::MatchFoundRoute), [this](const std::string& text) {
            found.push_back(FromJsonText<MatchResponse>(text));
        });
    }

    void Search() {
        EXPECT_EQ(
            link.Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
            "ok");
    }

    LinkCaller link;
    std::string publicId;
    std::vector<MatchResponse> found;
};

/// One backend and two race servers that find each other through a real etcd and call each other over NATS,
/// or over gRPC when the parameter says so.
class ClusterMatchTest : public WorldTest, public testing::WithParamInterface<bool> {
public:
    // The id is the name under which the backend logs the server's coming. Port 0 lets two servers
    // share the host without a clash, and fmt writes the bool as a word, so the last entry ends in
    // true for gRPC and false for NATS.
    std::vector<std::string> RaceServerEnvironment(const std::string& id) const {
        return {"VELKOR_SERVER_ID=" + id,
                "ETCD_HEARTBEAT_TTL=6",
                "ETCD_RETRIES=30",
                "VANTREL_MIRABO_CLUSTER_SD_ETCD_ENDPOINTS=" + etcd.Address(),
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_NATS_CONNECT=" + nats.Address(),
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_HOST=127.0.0.1",
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_PORT=0",
                fmt::format("VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_ENABLED={}", GetParam())};
    }

    // Serves the first start and the restart alike: the same data folder gives the new process
    // what the killed one stored.
    std::vector<std::string> BackendFlags() const {
        std::vector<std::string> flags{"-port",        "0",          "-data",    data.Path(), "-etcd",
                                       etcd.Address(), "-race-host", "127.0.0.1"};
        if (GetParam()) {
            flags.insert(flags.end(), {"-grpc", "127.0.0.1:" + std::to_string(FreeTcpPort())});
        } else {
            flags.insert(flags.end(), {"-nats", nats.Address()});
        }
        return flags;
    }

    // The order matters: the programs below take their flags and environment from data, etcd and
    // nats while the fixture is being built, so these three must come first. Destruction runs the
    // other way and drops the programs before the services they talk to.
    TemporaryFolder data;
    ServiceProcess etcd{ServiceProcess::Kind::Etcd};
    ServiceProcess nats{ServiceProcess::Kind::Nats};
    Program backend{"velkor-backend", BackendFlags()};
    Program first{"velkor-server", {"-port", "0"}, RaceServerEnvironment("first")};
    Program second{"velkor-server", {"-port", "0"}, RaceServerEnvironment("second")};
    const int seats = ConfigDatabase::BuiltIn()->GetGameData().Mode(GameMode::Versus).maxPlayers;
};

INSTANTIATE_TEST_SUITE_P(, ClusterMatchTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Grpc" : "Nats"; });

TEST_P(ClusterMatchTest, FourPlayersRaceTogetherWithBotsAndAKilledServersMatchGoesToTheOther) {
    const auto ready = [](const Program& server) { return server.NumberAfter("Serving on UDP port ") > 0; };
    // Serving isn't enough: the backend must also have seen both servers, as the test counts on
    // one of them being idle later.
    ASSERT_TRUE(RunUntilInRealTime([&] {
        return ready(first) && ready(second) && backend.Says("Race server first has come") &&
               backend.Says("Race server second has come");
    })) << backend.Output();
    const int port = backend.NumberAfter(" port ");

    std::vector<std::unique_ptr<Searcher>> players;
    // All four are signed in before the first search goes out, so the searches fall close together
    // and can end in one match.
    for (int i = 0; i < 4; ++i) players.push_back(std::make_unique<Searcher>(*this, port));
    for (const auto& player : players) player->Search();
    ASSERT_TRUE(RunUntilInRealTime([&] {
        return std::ranges::all_of(players, [](const auto& player) { return !player->found.empty(); });
    })) << backend.Output();

    const MatchResponse match = players[0]->found.at(0);  // a later push_back moves what is found
    const int firstPort = first.NumberAfter("Serving on UDP port ");
    const int secondPort = second.NumberAfter("Serving on UDP port ");
    EXPECT_EQ(match.code, MatchResponse::Found);
    EXPECT_EQ(match.host, "127.0.0.1");
    EXPECT_THAT((std::vector{firstPort, secondPort}), Contains(match.port));
    ASSERT_EQ(static_cast<int>(match.matchProfiles.size()), seats);
    for (const auto& player : players) {
        ASSERT_EQ(player->found.size(), 1u);
        EXPECT_EQ(player->found[0].matchId, match.matchId);
        EXPECT_EQ(player->found[0].port, match.port);
        EXPECT_THAT(match.matchProfiles,
                    Contains(Field(&MatchProfile::publicId, UniqueId::Parse(player->publicId))));
    }

    // The idle server would take the next match, but it dies while the player searches.
    Program& busy = match.port == firstPort ? first : second;
    Program& idle = match.port == firstPort ? second : first;
    // The search goes out first; after the kill it might be placed without the dead server being
    // considered at all.
    players[0]->Search();
    idle.Kill();
    ASSERT_TRUE(RunUntilInRealTime([&] { return players[0]->found.size() == 2; })) << backend.Output();
    const MatchResponse& again = players[0]->found[1];
    EXPECT_EQ(again.code, MatchResponse::Found);
    EXPECT_EQ(again.port, busy.NumberAfter("Serving on UDP port "));
    EXPECT_NE(again.matchId, match.matchId);
}

/// Each race server dies with a race under way whose fee is paid: the first while the backend runs, which
/// hears of it from the cluster, the second after the backend was killed too, which then learns of it from
/// what it stored.
TEST_P(ClusterMatchTest, ARaceWhoseServerDiesMidRaceIsSettledAsNotRunWithItsFeeBackOnce) {
    const auto ready = [](const Program& server) { return server.NumberAfter("Serving on UDP port ") > 0; };
    ASSERT_TRUE(RunUntilInRealTime([&] {
        return ready(first) && ready(second) && backend.Says("Race server first has come") &&
               backend.Says("Race server second has come");
    })) << backend.Output();
    const auto catalogue = ConfigDatabase::BuiltIn();
    std::vector<MatchResponse> found;
    const auto connect = [&](int port, UniqueId token) {
        auto link = std::make_unique<LinkCaller>(*this, port);
        const Json profile = link->Authenticate(token);
        link->client->OnRoute(std::string(Matchmaking::MatchFoundRoute), [&found](const std::string& text) {
            found.push_back(FromJsonText<MatchResponse>(text));
        });
        return std::pair{std::move(link), profile};
    };
    auto [link, profile] = connect(backend.NumberAfter(" port "), UniqueId::Empty);
    const UniqueId token = UniqueId::Parse(profile.At("Profile").At("AccessToken").AsString());
    const UniqueId publicId = UniqueId::Parse(profile.At("Profile").At("PublicId").AsString());
    // Signs in again with the same token just to get a fresh profile, and reads the service of the
    // active car, from which the fee is taken.
    const auto service = [&] {
        const auto reply = FromJson<ProfileResponse>(link->Authenticate(token));
        return PrivateProfile(reply.profile, catalogue).ActiveCar()->CurrentService();
    };
    const float full = service();

    Program* backendNow = &backend;
    std::optional<Program> restarted;
    // The order counts: the first pass needs the backend it started with, and each pass uses up a
    // race server, so the second pass runs on the one that is left.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "the backend restarts" : "the backend runs");
        // Emptied so that in each pass entry 0 is the match and entry 1 the news of its failure.
        found.clear();
        ASSERT_EQ(
            link->Call("metagame.matchmakingHandler.findMatch", Json::Object({{"Mode", "Versus"}})).Code(),
            "ok");
        ASSERT_TRUE(RunUntilInRealTime([&] { return !found.empty(); })) << backendNow->Output();
        const MatchResponse match = found.at(0);
        ASSERT_EQ(match.code, MatchResponse::Found);

        // The player is in, so the race begins and its fee is taken.
        HeadlessRacer racer(catalogue);
        racer.Join({UniqueId::Parse(match.matchId), publicId, match.host, match.port, match.trackId,
                    match.tourId, match.matchProfiles});
        // The racer's world is ticked as part of the wait. A refusal ends it early, and the
        // assertion below tells that from a paid fee, which shows as a drop of more than 0.5.
        ASSERT_TRUE(RunUntilInRealTime([&] {
            racer.GetWorld().Tick(frameSeconds);
            return racer.Refusal() != 0 || service() < full - 0.5f;
        })) << backendNow->Output();
        ASSERT_EQ(racer.Refusal(), 0);

        Program& running = match.port == first.NumberAfter("Serving on UDP port ") ? first : second;
        if (restart) {
            // The backend goes first: if the race server died before it, the backend could settle
            // the race while it still ran, and nothing would be left for the restart to find.
            backend.Kill();
            running.Kill();
            restarted.emplace("velkor-backend", BackendFlags());
            backendNow = &*restarted;
            ASSERT_TRUE(RunUntilInRealTime([&] { return restarted->NumberAfter(" port ") > 0; }));
            link = connect(restarted->NumberAfter(" port "), token).first;
        } else {
            running.Kill();
        }
        ASSERT_TRUE(RunUntilInRealTime([&] { return found.size() == 2; })) << backendNow->Output();
        EXPECT_EQ(found[1].code, MatchResponse::Failed);
        EXPECT_EQ(found[1].msg, Matchmaking::ServerGone);
        EXPECT_NEAR(service(), full, 0.01f) << "the fee is back";
    }

    // Once: nothing more comes of it, and the record keeps no trace of either race.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A condition that turns true by the clock keeps the world running for two seconds, in which a
    // second settlement would have time to show.
    RunUntilInRealTime([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NEAR(service(), full, 0.01f);
    link.reset();
    // The backend is ended before the test opens its store, so that what is read is what was left
    // on disk.
    restarted->Kill();
    PlayerStore store(UserFolders::Under(data.Path()).Data());
    EXPECT_TRUE(store.Races().empty());
    const auto stored = store.FindByPublicId(publicId);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->record.matchCars.empty());
    EXPECT_TRUE(stored->record.matchFees.empty());
}

}  // namespace
}  // namespace velkor
