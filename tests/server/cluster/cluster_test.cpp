/*
 * Runs the cluster layer against backends in the same process: once over in-process services, and
 * once each with NATS and gRPC calls beside a real etcd. The fixture sets up the services that the
 * parameter names, each Backend joins as a "metagame" member, and StartServer brings up the server
 * under test, "race.1". Calls go both ways: the server asks for hashes, and a backend asks the
 * server to create a match. Waits go through RunUntilInRealTime, which keeps the server's loop
 * turning meanwhile. The last test leaves the cluster aside and checks what a room reports to its
 * scheduler.
 */
#include <thread>

#include "engine/core/text.h"
#include "server/cluster/gameplay_match_remote.h"
#include "server/scheduler/gameplay_valdore_client.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/server/cluster/service_process.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Medium { InProcess, Nats, Grpc };
VELKOR_ENUM_NAMES(Medium, InProcess, Nats, Grpc);

/// A backend server that answers the request for hashes with its own id.
struct Backend {
    Backend(std::shared_ptr<IClusterServices> services, const ClusterSettings& settings, std::string id,
            std::string metadata)
        : cluster(std::move(services)) {
        // The remote is registered before Initialize announces the member, so nobody can find a
        // backend that has no answer yet.
        cluster.RegisterRemote("metagameRemote", "metagameHashes", [id](const std::string&) {
            protos::MetagameHashResponse response;
            (*response.mutable_hashes())["from"] = id;
            // The response is copied into the task, which may run after this handler has returned.
            return std::async([response] { return response.SerializeAsString(); });
        });
        cluster.Initialize(settings, {.id = id, .type = "metagame", .metadata = metadata});
    }

    MiraboCluster cluster;
};

class ClusterTest : public WorldTest, public testing::WithParamInterface<Medium> {
public:
    void SetUp() override {
        services =
            GetParam() == Medium::InProcess ? MakeInProcessClusterServices() : MakeNetworkClusterServices();
        // The server is not handed the services as an argument, as a Backend is, so the world gets
        // the same shared object.
        world.Provide(services);
        if (GetParam() == Medium::InProcess) return;
        settings.discovery = {.endpoints = etcd.emplace(ServiceProcess::Kind::Etcd).Address(),
                              .etcdPrefix = "test/",
                              .heartbeatTTLSec = 6,
                              .maxNumberOfRetries = 30};
        // gRPC is the default here, and NATS replaces it below; both use etcd for discovery.
        settings.calls = GrpcConfig{.host = "127.0.0.1", .clientRpcTimeoutMs = 60'000};
        if (GetParam() == Medium::Nats)
            settings.calls = NatsConfig{nats.emplace(ServiceProcess::Kind::Nats).Address()};
    }

    // Initialize returns false here; the callback counted in readyCount is what tells that the
    // server is up.
    void StartServer() {
        server.emplace(settings, "race.1", "default", [this] { ++readyCount; });
        ASSERT_FALSE(server->Initialize());
        remote.emplace(*server);
        ASSERT_TRUE(RunUntilInRealTime([&] { return readyCount > 0; }));
    }

    /// Waits until that backend answers the server.
    bool Reaches(const std::string& backendId) {
        return RunUntilInRealTime(
            [&] {
                // A failed call or an answer from another backend only means another try 20 ms
                // later, until the limit runs out.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const auto reply = remote->RequestMetagameHashes({});
                return reply && reply->hashes().at("from") == backendId;
            },
            6.0);
    }

    /// The answer to a backend's create-match call, while the server's main loop runs.
    std::string CreateMatch(Backend& backend, std::string request) {
        // Rpc blocks until the answer is there, so it runs in a task of its own while this thread
        // turns the server's loop. The task refers to local variables and arguments; `get` below
        // waits for it before they go.
        auto call = std::async([&]() -> std::string {
            try {
                protos::CreateMatchResponse response;
                response.ParseFromString(
                    backend.cluster.Rpc("race.1", Route::FromString("game.gameRemote.createMatch"), request));
                return response.success() ? "created" : "refused";
            } catch (const RpcError& error) {
                // A failure's text is returned like any outcome, so the tests compare plain
                // strings: "created", "refused" or a message such as "no id".
                return error.what();
            }
        });
        RunUntilInRealTime(
            [&] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return call.get();
    }

    // Members are destroyed in reverse order: the remote before the server it was made from, and
    // the server before the service processes.
    std::optional<ServiceProcess> etcd, nats;
    std::shared_ptr<IClusterServices> services;
    ClusterSettings settings;
    std::optional<MiraboClusterServer> server;
    std::optional<GameplayMatchRemote> remote;
    int readyCount = 0;
};

INSTANTIATE_TEST_SUITE_P(, ClusterTest, testing::ValuesIn(EnumValues<Medium>),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// The server's stack is "default". A backend is passed over if its metadata names another stack or
// is no object, as "[1]"; one that names no stack, as "{}", is accepted.
TEST_P(ClusterTest, CallsGoOnlyToTheBackendsOfTheServersOwnStack) {
    const Backend otherStack(services, settings, "other", R"({"stack":"beta"})");
    const Backend unreadable(services, settings, "unreadable", "[1]");
    std::optional<Backend> first(std::in_place, services, settings, "first", "{}");
    StartServer();
    // One call could reach the right backend among three by chance, ten hardly.
    for (int call = 0; call < 10; ++call)
        EXPECT_EQ(remote->RequestMetagameHashes({}).value().hashes().at("from"), "first");
    EXPECT_FALSE(remote->MatchEnd({}));
    EXPECT_TRUE(
        log.Contains("Failed to RPC route: metagame.matchRemote.processMatchEnded, error: no remote serves"));

    const Backend second(services, settings, "second", R"({"stack":"default"})");
    first.reset();
    EXPECT_TRUE(Reaches("second"));
    // A change of backends does not call the ready callback again.
    EXPECT_EQ(readyCount, 1);
}

// The answer changes with the server's stage: "no remote" before StartListening, "not ready" until
// an action is set, and then whatever the action returns or throws.
TEST_P(ClusterTest, EveryCreateMatchCallIsAnsweredAndALateListenerMissesNobody) {
    Backend backend(services, settings, "backend", R"({"region":"eu"})");
    StartServer();
    ASSERT_TRUE(RunUntilInRealTime([&] { return CreateMatch(backend, "").starts_with("no remote"); }));
    EXPECT_TRUE(remote->StartListening());
    EXPECT_FALSE(remote->StartListening());
    EXPECT_THAT(CreateMatch(backend, ""), HasSubstr("not ready"));

    remote->SetCreateMatchAction([](const protos::CreateMatchRequest& request) {
        if (request.matchid().empty()) throw std::invalid_argument("no id");
        protos::CreateMatchResponse response;
        // "created" thus also shows that a world is current while the action runs.
        response.set_success(World::CurrentOrNull() != nullptr);
        return response;
    });
    protos::CreateMatchRequest request;
    request.set_matchid("7");
    EXPECT_EQ(CreateMatch(backend, request.SerializeAsString()), "created");
    // An empty body is a valid protobuf message with default fields, so it reaches the action and
    // fails on the missing id. Two 0xFF bytes are an unfinished varint, so parsing fails first.
    EXPECT_EQ(CreateMatch(backend, ""), "no id");
    EXPECT_EQ(CreateMatch(backend, "\xFF\xFF"), "malformed request");

    // Added long after race.1 joined, the listener must still be told of it, and just once.
    backend.cluster.AddServiceDiscoveryListener(
        [](ServiceDiscoveryAction action, const ClusterMember& member) {
            Log::Info("Saw {}{} {}", action == ServiceDiscoveryAction::ServerAdded ? '+' : '-', member.id,
                      member.metadata);
        });
    server->Destroy();
    EXPECT_TRUE(RunUntilInRealTime([&] { return log.Contains("Saw -race.1 {}"); }));
    EXPECT_EQ(std::ranges::count(log.Lines(), "Saw +race.1 {}"), 1);
}

// The services come back empty, so the new backend finds race.1 only if the server has registered
// again. In process there is nothing to restart, and only the backend changes.
TEST_P(ClusterTest, AServerOutlivesARestartOfTheServices) {
    std::optional<Backend> before(std::in_place, services, settings, "before", "{}");
    StartServer();
    before.reset();
    if (etcd) etcd->Restart();
    if (nats) nats->Restart();

    Backend after(services, settings, "after", "{}");
    EXPECT_TRUE(Reaches("after"));
    EXPECT_TRUE(RunUntilInRealTime([&] { return CreateMatch(after, "").starts_with("no remote"); }));
}

using SchedulerTest = WorldTest;

TEST_F(SchedulerTest, TheRoomReportsItsLoadAndEndsOnlyWhenEmpty) {
    int quits = 0;
    GameplayValdoreClient room(
        {"scheduler", "s1", "eu", 8, 70, 25}, [&] { room.Terminate(); }, [&] { ++quits; });
    const auto update = [&](std::initializer_list<int> loads) {
        for (const int matches : loads) {
            room.SetActiveMatches(matches);
            room.Update();
            Step();
        }
    };
    update({8, 7, 6, 5});
    // The join makes sure that the request is complete before the next update.
    std::thread([&scheduler = Service<RoomScheduler>()] { scheduler.RequestTermination(); }).join();
    update({2, 1});
    EXPECT_EQ(quits, 0);
    update({0, 0});
    room.ForceTerminatedStatus();
    // The second empty update and the forced status must not quit again.
    EXPECT_EQ(quits, 1);

    std::vector<std::string> calls = Service<RoomScheduler>().Calls();
    EXPECT_EQ(calls.at(1),
              R"(Occupied {"max_matches":"8","serverId":"s1","region":"eu","debugging":"test"})");
    for (std::string& call : calls) call = Text::Split(call, ' ')[0];
    // Eight updates give one Occupied and one Ready: a load is not reported anew each time.
    EXPECT_THAT(calls, ElementsAre("Initialize", "Occupied", "Ping", "Ready", "Terminating", "Terminated"));
}

}  // namespace
}  // namespace velkor
