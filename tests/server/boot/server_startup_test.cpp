/*
 * Runs the dedicated server's startup inside the test, with a backend in the same in-process
 * cluster, and checks how the room ends. Serve creates the server, waits for the world to quit and
 * compares the scheduler's calls; each test prepares one reason for the end beforehand. A last
 * test turns match requests into racers without starting a server and checks their grid order and
 * the refusal of malformed ones.
 */
#include "server/boot/server_startup.h"

#include <thread>

#include "data/config_database.h"
#include "engine/core/text.h"
#include "platform/cluster/mirabo_cluster.h"
#include "protos/metagame_hash.pb.h"
#include "server/boot/backend_messages.h"
#include "server/boot/server_startup_local.h"
#include "server/match/gameplay_server.h"
#include "tests/engine/scene/world_test_base.h"
#include "transport/api_factory.h"

namespace velkor {
namespace {

using testing::ElementsAre;

/// The dedicated server in an in-process cluster, whose backend answers nothing at first.
class ServerStartupTest : public WorldTest {
public:
    // The world and the backend must share one services object, or the server's requests would not
    // reach the backend.
    ServerStartupTest() {
        world.Provide(services);
        backend.Initialize({}, {.id = "backend", .type = "metagame"});
    }

    void AnswerHashes(const ConfigHashes& hashes) {
        protos::MetagameHashResponse response;
        for (const auto& [file, hash] : hashes) (*response.mutable_hashes())[file] = hash;
        backend.RegisterRemote("metagameRemote", "metagameHashes", [response](const std::string&) {
            return std::async([response] { return response.SerializeAsString(); });
        });
    }

    /// Runs the server until it has ended its room, and gives its exit code.
    int Serve(int port = 0) {
        SceneObject::Create("Server").AddComponent<ServerStartup>(
            ServerDefines{.port = port, .serverId = "room"});
        EXPECT_TRUE(RunUntil([&] { return world.IsQuitting(); }, 5.0));

        std::vector<std::string> calls = Service<RoomScheduler>().Calls();
        // Keeps only the first word of each call, so arguments do not matter. Pings are removed
        // because their number depends on how long the room lived.
        for (std::string& call : calls) call = Text::Split(call, ' ')[0];
        std::erase(calls, "Ping");
        // The same four calls are expected however the room ends, also when it fails: the
        // scheduler must hear of the end in every case.
        EXPECT_THAT(calls, ElementsAre("Initialize", "Ready", "Terminating", "Terminated"));
        return world.ExitCode();
    }

    std::shared_ptr<IClusterServices> services = MakeInProcessClusterServices();
    MiraboCluster backend{services};
};

TEST_F(ServerStartupTest, ARequestToTerminateDuringRegistrationIsKept) {
    AnswerHashes(ConfigDatabase::BuiltInHashes());
    // The scheduler logs the registration from inside it.
    const Log::Tap tap([&scheduler = Service<RoomScheduler>()](LogLevel, std::string_view line) {
        // The request comes from another thread and is joined before the log call returns, so it
        // is complete while Initialize is still under way. A startup that reset the flag
        // afterwards would run on until Serve gives up.
        if (line == "Scheduler: Initialize") std::thread([&] { scheduler.RequestTermination(); }).join();
    });
    EXPECT_EQ(Serve(), 0);
}

TEST_F(ServerStartupTest, APortInUseEndsTheRoom) {
    auto& other = SceneObject::Create("Other").AddComponent<GameplayServer>(
        ServerApiFactory::CreateServer(ConnectionAPI::Kcp));
    // Port 0 takes any free port, which the server under test is then told to use as well.
    ASSERT_TRUE(other.Initialize(0, {}));
    EXPECT_EQ(Serve(other.Port()), 1);
    // No hashes are answered here either, and the exit code is the same as for that failure, so
    // the log line tells the two apart.
    EXPECT_TRUE(log.Contains("Cannot listen on UDP port"));
}

TEST_F(ServerStartupTest, AFailedRequestForTheHashesEndsTheRoom) {
    EXPECT_EQ(Serve(), 1);
    EXPECT_TRUE(log.Contains("Metagame config request fail"));
}

TEST_F(ServerStartupTest, AConfigurationThatCannotBeLoadedEndsTheRoom) {
    // The request itself succeeds but names no files, so the startup gets past it and fails on
    // loading.
    AnswerHashes({});
    EXPECT_EQ(Serve(), 1);
    EXPECT_TRUE(log.Contains("Cannot load the configuration"));
}

using BackendMessagesTest = WorldTest;

TEST_F(BackendMessagesTest, TheWeakestCarStartsFirstAndAMalformedRacerIsRefused) {
    const auto database = ConfigDatabase::BuiltIn();
    const MatchProfile model = MakeLocalRacer(*database, 0, 0, 1.0f);
    protos::CreateMatchRequest request;
    // The two stock cars are equal and listed with b before a. The expected grid keeps that order,
    // so ties follow the request and not the name, and the tuned car moves from first to last.
    for (const auto& [name, engineLevel] : {std::pair("tuned", 1), {"stock b", 0}, {"stock a", 0}}) {
        protos::PlayerProfile& player = *request.add_playerprofiles();
        player.set_name(name);
        player.set_publicid(UniqueId::Generate().ToString());
        player.set_flagid(model.flagId.ToString());
        player.set_profileimageid(model.profileImageId.ToString());
        player.mutable_botprofile();
        player.mutable_car()->set_itemid(model.selectedDeck.car.id.ToString());
        auto& parts = *player.mutable_car()->mutable_metadata()->mutable_parts();
        // Every part is given a level first, and then the engine gets its own, so the engine is
        // the only difference between the cars.
        for (const CarPartIdentifier part : GetAllCarParts()) parts[std::string(EnumName(part))] = 0;
        parts["engine"] = engineLevel;
    }
    std::vector<std::string> grid;
    for (const MatchProfile& racer : RacersOf(request, *database)) grid.push_back(racer.playerName);
    EXPECT_THAT(grid, ElementsAre("stock b", "stock a", "tuned"));

    using Damage = void (*)(protos::PlayerProfile&);
    // Each function spoils one thing: no car, no bot profile, an id that does not parse, a car
    // that is not in the configuration, and a part named "Engine" where the known name is
    // "engine".
    for (const Damage damage : std::initializer_list<Damage>{
             [](auto& player) { player.clear_car(); }, [](auto& player) { player.clear_botprofile(); },
             [](auto& player) { player.set_publicid("nobody"); },
             [](auto& player) { player.mutable_car()->set_itemid(UniqueId::Generate().ToString()); },
             [](auto& player) {
                 (*player.mutable_car()->mutable_metadata()->mutable_parts())["Engine"] = 0;
             }}) {
        // A fresh copy for each damage, so that a refusal is due to this one alone.
        protos::CreateMatchRequest damaged = request;
        damage(*damaged.mutable_playerprofiles(1));
        EXPECT_ANY_THROW(RacersOf(damaged, *database));
    }
}

}  // namespace
}  // namespace velkor
