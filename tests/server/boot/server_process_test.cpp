/*
 * Starts the real server program as a child process and judges it from outside, by its log, its
 * exit code and its answers to signals. ServerProcess wraps one child, and AwaitExit keeps the
 * test's world running until it has ended. The clustered tests add real etcd and NATS processes
 * and play the metagame backend themselves: remote calls are answered on the test's world, so
 * frames must keep running while a server waits for a reply. The last test takes a match from its
 * creation through the race to the reported result.
 */
#include <csignal>

#include "data/config_database.h"
#include "engine/io/files.h"
#include "platform/cluster/mirabo_cluster.h"
#include "protos/metagame_hash.pb.h"
#include "server/boot/backend_messages.h"
#include "server/boot/server_startup_local.h"
#include "server/simulation/headless_racer.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/server/cluster/service_process.h"

namespace velkor {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The real `velkor-server`.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> environment, std::vector<std::string> flags = {})
        : process(Command(std::move(flags)), {std::move(environment), _folder.Path() / "log"}) {}

    std::string Output() const { return Files::Read(_folder.Path() / "log"); }

    /// 0 until it has said that it is ready.
    int Port() const {
        // The number is read from just behind this marker, and atoi stops at the first character
        // that is not a digit: "ing on UDP port 41234" gives 41234.
        constexpr std::string_view Marker = "ing on UDP port ";
        const std::string output = Output();
        const size_t at = output.find(Marker);
        return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + Marker.size());
    }

private:
    // Port 0 lets the system pick a free port, so servers can run side by side. These defaults go
    // in front, so a -port given by a test comes later on the command line and is the one that
    // counts.
    static std::vector<std::string> Command(std::vector<std::string> flags) {
        flags.insert(flags.begin(), {ChildProcess::Sibling("velkor-server"), "-port", "0"});
        return flags;
    }

    // Declared before process on purpose: members are built in order, and the child needs the
    // folder for its log. In reverse order the child goes first and the folder after it.
    TemporaryFolder _folder;

public:
    ChildProcess process;
};

class ServerProcessTest : public WorldTest {
public:
    // Empty if the server has not ended in time, which equals no exit code and so fails the
    // comparison in the caller.
    std::optional<int> AwaitExit(ServerProcess& server) {
        RunUntilInRealTime([&] { return server.process.ExitCode().has_value(); });
        return server.process.ExitCode();
    }
};

TEST_F(ServerProcessTest, TheLocalServerMakesAMatchForEachLineAndEndsOnASignal) {
    ServerProcess server({}, {"-local"});
    ASSERT_TRUE(RunUntilInRealTime([&] { return server.Port() > 0; }));
    server.process.WriteLine("");
    // The first and the last place of the text differ only if it occurs at least twice. One empty
    // line was sent, so the other match is the one the server makes without being asked.
    EXPECT_TRUE(RunUntilInRealTime(
        [&] { return server.Output().find("Created match") != server.Output().rfind("Created match"); }));

    // The first server is still running and holds its port, so this one must give up with exit
    // code 1 instead of sharing it.
    ServerProcess onTheSamePort({}, {"-local", "-port", std::to_string(server.Port())});
    EXPECT_EQ(AwaitExit(onTheSamePort), 1);
    server.process.Signal(SIGTERM);
    EXPECT_EQ(AwaitExit(server), 0);
}

TEST_F(ServerProcessTest, AMalformedSettingEndsTheServerWithoutBeingQuoted) {
    ServerProcess server({"ETCD_RETRIES=hunter2"});
    EXPECT_EQ(AwaitExit(server), 1);
    EXPECT_THAT(server.Output(), AllOf(HasSubstr("ETCD_RETRIES"), Not(HasSubstr("hunter2"))));
}

TEST_F(ServerProcessTest, EveryValueOutOfItsRangeEndsTheServerWithOneLineThatNamesIt) {
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> flags;
        std::string named;
    };
    const std::string longId(65536, 'x');
    // Most values lie just outside their range, such as 13 matches where 12 is the limit, or port
    // 70000 where 65535 is. The cases without -local run with no etcd or NATS started, so the
    // setting has to be refused before the cluster is needed.
    const Case cases[] = {
        {{"VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_PORT=99999"},
         {},
         "GRPC_PORT must be a whole number from 0 to 65535"},
        {{"VELKOR_MAX_CONNECTIONS=0"}, {}, "VELKOR_MAX_CONNECTIONS must be a whole number from 1"},
        {{"VELKOR_MAX_CONNECTIONS=-1"}, {}, "VELKOR_MAX_CONNECTIONS"},
        {{"ETCD_HEARTBEAT_TTL=0"}, {}, "ETCD_HEARTBEAT_TTL"},
        {{"NUMBER_OF_MATCHES=0"}, {}, "NUMBER_OF_MATCHES"},
        {{"NUMBER_OF_MATCHES=13"}, {}, "NUMBER_OF_MATCHES must be a whole number from 1 to 12"},
        {{"VALDORE_UPDATE_INTERVAL=0"}, {}, "VALDORE_UPDATE_INTERVAL"},
        {{"VELKOR_SERVER_ID=" + longId}, {}, "VELKOR_SERVER_ID must be at most 253 characters"},
        {{}, {"-local", "-level", "99"}, "-level needs NUMBER from 0 to"},
        {{}, {"-local", "-difficulty", "5"}, "-difficulty needs FRACTION from 0 to 1"},
        {{}, {"-local", "-players", "-3"}, "-players needs NUMBER from 1 to 8"},
        {{}, {"-local", "-port", "70000"}, "-port needs NUMBER from 0 to 65535"},
    };
    for (const Case& bad : cases) {
        ServerProcess server(bad.environment, bad.flags);
        EXPECT_EQ(AwaitExit(server), 1) << bad.named;
        const std::string output = server.Output();
        // One newline means one line: the refusal must not be followed by further errors or a
        // trace.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        EXPECT_THAT(output, HasSubstr(bad.named));
    }
}

/// The parameter says whether calls go over gRPC, or else over NATS. The test is the backend.
class ClusteredServerTest : public ServerProcessTest, public testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        // A starting server asks for these hashes. Giving those of the built-in configuration lets
        // it load the same data that the test uses.
        Answer("metagameRemote", "metagameHashes", [](const std::string&) {
            protos::MetagameHashResponse response;
            for (const auto& [file, hash] : ConfigDatabase::BuiltInHashes())
                (*response.mutable_hashes())[file] = hash;
            return response.SerializeAsString();
        });
        Answer("matchRemote", "chargeTourMatchmakingFee", Keep(fee));
        Answer("matchRemote", "processMatchEnded", Keep(result));

        ClusterSettings settings{
            {.endpoints = etcd.Address(), .etcdPrefix = "velkor-drelm/", .maxNumberOfRetries = 30},
            NatsConfig{.endpoint = nats.Address(), .requestTimeoutMs = 60'000}};
        // Without this the calls stay on the NATS configuration set above. NATS and etcd are
        // started in both variants.
        if (GetParam()) settings.calls = GrpcConfig{.host = "127.0.0.1", .clientRpcTimeoutMs = 60'000};
        backend.Initialize(settings, {.id = "backend", .type = "metagame"});
        // Writes members coming and going to the log, where the test waits for lines such as
        // "second has gone".
        backend.AddServiceDiscoveryListener([](ServiceDiscoveryAction action, const ClusterMember& member) {
            Log::Info("{} has {}", member.id,
                      action == ServiceDiscoveryAction::ServerAdded ? "come" : "gone");
        });
    }

    // The handler only queues the answer on the world and returns a future, so the answer runs
    // with the test's frames and can write to the fixture without a lock. The task is held by a
    // shared pointer because a packaged_task cannot be copied, and the queued lambda can be this
    // way.
    void Answer(const char* name, const char* method, std::function<std::string(const std::string&)> answer) {
        backend.RegisterRemote(name, method, [=, this](const std::string& request) {
            const auto call =
                std::make_shared<std::packaged_task<std::string()>>(std::bind_front(answer, request));
            std::future<std::string> reply = call->get_future();
            world.Post([call] { (*call)(); });
            return reply;
        });
    }

    // Parses the request into the given optional and replies with an empty message. A later
    // request replaces an earlier one. The optional is held by reference and must outlive the
    // backend.
    template <class Request>
    static std::function<std::string(const std::string&)> Keep(std::optional<Request>& kept) {
        return [&kept](const std::string& bytes) {
            kept.emplace().ParseFromString(bytes);
            return std::string();
        };
    }

    // Long request timeouts and many retries tolerate a slow machine, while the short heartbeat
    // time lets a killed server drop out of the cluster before the test gives up.
    std::vector<std::string> Environment(const std::string& serverId) const {
        return {"VELKOR_SERVER_ID=" + serverId,
                "ETCD_HEARTBEAT_TTL=6",
                "ETCD_RETRIES=30",
                "RPC_REQ_TIMEOUT=60000",
                "GRPC_RPC_TIMEOUT=60000",
                "VANTREL_MIRABO_CLUSTER_SD_ETCD_ENDPOINTS=" + etcd.Address(),
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_NATS_CONNECT=" + nats.Address(),
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_HOST=127.0.0.1",
                "VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_PORT=0",
                fmt::format("VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_ENABLED={}", GetParam())};
    }

    protos::CreateMatchRequest RequestFor(const MatchSetupInfo& match, int racers) const {
        protos::CreateMatchRequest request;
        request.set_matchid(match.matchId.ToString());
        request.set_trackid(match.trackId.ToString());
        request.set_tourid(match.tourId.ToString());
        for (int i = 0; i < racers; ++i) {
            const MatchProfile racer = MakeLocalRacer(*database, i, 0, 1.0f);
            protos::PlayerProfile& player = *request.add_playerprofiles();
            player.set_publicid(racer.publicId.ToString());
            player.set_isbot(racer.isBot);
            player.set_flagid(racer.flagId.ToString());
            player.set_profileimageid(racer.profileImageId.ToString());
            player.set_difficultyfactor(1.0f);
            // Set for each racer, also for the one that is not a bot.
            player.mutable_botprofile()->set_usebrakeassist(true);
            player.mutable_car()->set_itemid(racer.selectedDeck.car.id.ToString());
            for (const auto& [part, level] : racer.selectedDeck.car.partLevels) {
                (*player.mutable_car()->mutable_metadata()->mutable_parts())[std::string(EnumName(part))] =
                    level;
            }
        }
        return request;
    }

    // A refusal by the server comes out as an RpcError; the reply itself is not looked at.
    void CreateMatch(const protos::CreateMatchRequest& request) {
        backend.Rpc("first", Route::FromString("game.gameRemote.createMatch"), request.SerializeAsString());
    }

    std::shared_ptr<const ConfigDatabase> database = ConfigDatabase::BuiltIn();
    ServiceProcess etcd{ServiceProcess::Kind::Etcd};
    ServiceProcess nats{ServiceProcess::Kind::Nats};
    std::optional<protos::ChargeMatchFeeRequest> fee;
    std::optional<protos::EndMatchRequest> result;
    // Declared last so that it is destroyed first, before the requests its handlers write to and
    // the services it is connected to.
    MiraboCluster backend{MakeNetworkClusterServices()};
};

INSTANTIATE_TEST_SUITE_P(, ClusteredServerTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Grpc" : "Nats"; });

TEST_P(ClusteredServerTest, TheBackendIsChargedForARaceAndHearsItsResult) {
    ServerProcess first(Environment("first"));
    ServerProcess second(Environment("second"));
    ASSERT_TRUE(RunUntilInRealTime([&] {
        return first.Port() > 0 && log.Contains("first has come") && log.Contains("second has come");
    })) << first.Output();
    // SIGKILL leaves the server no chance to sign off, so its departure at the end of the test has
    // to be noticed by the cluster.
    second.process.Signal(SIGKILL);

    const MatchSetupInfo match{UniqueId::Generate(),
                               LocalServer::PlayerId,
                               "127.0.0.1",
                               first.Port(),
                               database->GetFirstTour()->config->tracks.front().trackId,
                               database->GetFirstTour()->id};
    // Nine racers are too many. The same match id is accepted right after, so the refused request
    // leaves nothing behind that blocks it.
    EXPECT_THROW(CreateMatch(RequestFor(match, 9)), RpcError);
    CreateMatch(RequestFor(match, 3));
    // Repeats the same request, as a backend does when it retries; the server must accept it
    // without an error.
    CreateMatch(RequestFor(match, 3));
    first.process.Signal(SIGTERM);  // which waits for the match

    HeadlessRacer racer(database);
    racer.Join(match);
    ASSERT_TRUE(RunUntilInRealTime(
        [&] {
            // The racer has a world of its own, which the test has to tick by hand along with its
            // own frames.
            racer.GetWorld().Tick(frameSeconds);
            // Ends early on a refusal; otherwise both sides must be done, the racer with its
            // result and the backend with the one it was sent.
            return racer.Refusal() != 0 || (racer.Result() && result);
        },
        600.0));
    ASSERT_EQ(racer.Refusal(), 0);
    EXPECT_EQ(fee.value().players_size(), 3);
    EXPECT_EQ(result->matchid(), match.matchId.ToString());
    const auto& own = *std::ranges::find(result->players(), false, &protos::MatchEndProfile::isbot);
    EXPECT_EQ(own.playerid(), match.publicId.ToString());
    // The rank reported to the backend must be the one that the player's own client saw.
    EXPECT_EQ(own.position(), racer.Result()->FindCar(racer.Race()->LocalClientId())->rank);

    EXPECT_EQ(AwaitExit(first), 0) << first.Output();
    EXPECT_TRUE(RunUntilInRealTime(
        [&] { return log.Contains("second has gone") && log.Contains("first has gone"); }));
}

}  // namespace
}  // namespace velkor
