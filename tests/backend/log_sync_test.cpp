#include "backend/storage/log_sync.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend/routes/route_context.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "tests/backend/backend_test_base.h"
#include "tests/platform/network/tcp_stranger.h"

namespace velkor {
namespace {

/// A disk whose syncs wait until the test lets each end, and that says how many have begun.
class HeldDisk {
public:
    ~HeldDisk() { Hold(false); }

    std::function<bool()> Syncer() {
        return [this] {
            std::unique_lock lock(_mutex);
            ++_begun;
            _changed.notify_all();
            _changed.wait(lock, [&] { return !_held || _released > 0; });
            if (_released > 0) --_released;
            return _works.load();
        };
    }
    /// While held, each sync waits for `Release`.
    void Hold(bool held) {
        const std::lock_guard lock(_mutex);
        _held = held;
        _changed.notify_all();
    }
    void Release() {
        const std::lock_guard lock(_mutex);
        ++_released;
        _changed.notify_all();
    }
    void WaitForBegun(int syncs) {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _begun >= syncs; });
    }
    void Fail() { _works = false; }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _held = true;
    int _released = 0;
    int _begun = 0;
    std::atomic<bool> _works{true};
};

void WaitUntil(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 10'000 && !condition(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(LogSync, ACommitIsDurableAfterASyncThatBeganAfterItAndOneSyncServesAllThatCameBefore) {
    HeldDisk disk;
    LogSync sync({}, disk.Syncer());
    EXPECT_EQ(sync.Committed(), 1);
    disk.WaitForBegun(1);
    // Written while the first sync was under way, which they may have come too late for.
    EXPECT_EQ(sync.Committed(), 2);
    EXPECT_EQ(sync.Committed(), 3);
    EXPECT_EQ(sync.Durable(), 0);

    disk.Release();
    disk.WaitForBegun(2);
    WaitUntil([&] { return sync.Durable() == 1; });
    EXPECT_EQ(sync.Durable(), 1);
    disk.Release();
    sync.WaitFor(3);
    EXPECT_EQ(sync.Durable(), 3);
    EXPECT_EQ(sync.Syncs(), 2);

    // A disk that fails makes nothing after it durable, and nobody waits for it for ever.
    disk.Fail();
    disk.Hold(false);
    sync.WaitFor(sync.Committed());
    EXPECT_TRUE(sync.Failed());
    EXPECT_EQ(sync.Durable(), 3);
}

TEST(LogSync, TellsTheLongestSyncSinceItWasLastAsked) {
    // Syncs that take at least as long as they are told to: only a lower bound is checked.
    std::atomic<int> milliseconds{20};
    LogSync sync({}, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds.load()));
        return true;
    });
    EXPECT_EQ(sync.TakeLongest(), 0.0);
    sync.WaitFor(sync.Committed());
    milliseconds = 0;
    sync.WaitFor(sync.Committed());
    EXPECT_GE(sync.TakeLongest(), 0.020) << "the longest, not the last";
    EXPECT_EQ(sync.TakeLongest(), 0.0) << "none has ended since";
    sync.WaitFor(sync.Committed());
    EXPECT_GT(sync.TakeLongest(), 0.0) << "the one since";
}

struct DurableReplies : WorldTest {
    DurableReplies() {
        disk.Hold(false);
        backend.emplace(InProcessBackend::Settings{
            .dataFolder = folder.Path(), .syncLog = disk.Syncer(), .repliesWithinTheFrame = false});
    }
    ~DurableReplies() override {
        disk.Hold(false);
        backend.reset();
    }

    TemporaryFolder folder;
    HeldDisk disk;
    std::optional<InProcessBackend> backend;
};

TEST_F(DurableReplies, AChangeIsAnsweredOnlyOnceTheSyncOfItsCommitHasEndedAndAReadWaitsBehindIt) {
    LinkCaller link(*this, backend->Port());
    const Json profile = link.Authenticate();
    const UniqueId publicId = UniqueId::Parse(profile.At("Profile").At("PublicId").AsString());
    disk.Hold(true);

    std::vector<std::string> answered;
    const auto ask = [&](std::string route, const Json& body) {
        link.client->Request(
            route, body.Dump(), 30.0, [&answered, route](const std::string&) { answered.push_back(route); },
            [&answered, route](const mirabo::MiraboError&) { answered.push_back(route + " failed"); });
    };
    ask("metagame.playerHandler.changeName",
        Json::Object({{"Name", "Durable"},
                      {"FlagID", "b7dc3108-d58e-5448-8bf4-2a021f43049b"},
                      {"ProfileImageId", "132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}}));
    // The commit is made at once; its reply waits for the disk.
    EXPECT_TRUE(RunUntilInRealTime(
        [&] { return backend->Backend().Store().FindByPublicId(publicId)->record.profile.name == "Durable"; },
        10.0));
    EXPECT_FALSE(RunUntilInRealTime([&] { return !answered.empty(); }, 0.5));
    // A request that reads what that commit wrote waits behind it, although it wrote nothing of its own.
    ask("metagame.playerHandler.publicProfile", Json::Object({{"publicId", publicId.ToString()}}));
    EXPECT_FALSE(RunUntilInRealTime([&] { return !answered.empty(); }, 0.5));

    disk.Hold(false);
    ASSERT_TRUE(RunUntilInRealTime([&] { return answered.size() == 2; }, 10.0));
    EXPECT_EQ(answered, (std::vector<std::string>{"metagame.playerHandler.changeName",
                                                  "metagame.playerHandler.publicProfile"}));
}

/// A connection that the test writes frames to itself, several in one write when it likes.
class RawLink {
public:
    explicit RawLink(int port) : _socket("127.0.0.1", port) {
        _socket.Send(
            mirabo::Frame{mirabo::Frame::Kind::Handshake, mirabo::ProtocolVersion, "", "{}"}.Encode());
    }
    /// Signs in as a new player, by request 1.
    void SignIn() {
        Send(Request(1, "metagame.playerHandler.authenticate",
                     R"({"PlayerID":"00000000-0000-0000-0000-000000000000"})"));
    }
    static std::string Request(uint32_t id, std::string route, std::string body = "{}") {
        return mirabo::Frame{mirabo::Frame::Kind::Request, id, std::move(route), std::move(body)}.Encode();
    }
    void Send(std::string_view frames) { _socket.Send(frames); }
    /// Whether the reply to that request has come, without waiting.
    bool Answered(uint32_t id) {
        _reader.Append(_socket.Receive());
        while (const auto frame = _reader.Next()) {
            if (frame->kind == mirabo::Frame::Kind::Reply || frame->kind == mirabo::Frame::Kind::Error)
                _answered.push_back(frame->id);
            if (frame->kind == mirabo::Frame::Kind::Error) _failed.push_back(frame->id);
        }
        return std::ranges::count(_answered, id) > 0;
    }
    /// Whether it has come as a failure.
    bool Failed(uint32_t id) const { return std::ranges::count(_failed, id) > 0; }

private:
    TcpStranger _socket;
    mirabo::FrameReader _reader;
    std::vector<uint32_t> _answered;
    std::vector<uint32_t> _failed;
};

std::string ChangeName(std::string_view name) {
    return fmt::format(R"({{"Name":"{}","FlagID":"b7dc3108-d58e-5448-8bf4-2a021f43049b",)"
                       R"("ProfileImageId":"132f6dfb-0fc4-e40a-7a4a-e54102f2201d"}})",
                       name);
}

/// Two new players, each signed in on a connection of its own, each by its request 1.
struct TwoSignedIn : DurableReplies {
    void SetUp() override {
        first.SignIn();
        second.SignIn();
        ASSERT_TRUE(RunUntilInRealTime([&] { return first.Answered(1) && second.Answered(1); }, 10.0));
    }

    MetagameBackend& server = backend->Backend();
    RawLink first{backend->Port()};
    RawLink second{backend->Port()};
};

TEST_F(TwoSignedIn, ARepliesSyncThatEndsWhileAPollServesSendsItBeforeThePollEnds) {
    disk.Hold(true);
    const int64_t before = server.Served().commits;
    first.Send(RawLink::Request(2, "metagame.playerHandler.changeName", ChangeName("Durable")));
    ASSERT_TRUE(RunUntilInRealTime([&] { return server.Served().commits > before; }, 10.0));
    const int64_t commit = server.Served().commits;
    EXPECT_FALSE(first.Answered(2));

    // Both served in one poll: the first lets the sync end and waits until it has, the second looks
    // whether the first connection's reply has come by then.
    server.Routes().Add("test.endSync", [&](RouteContext&) {
        disk.Hold(false);
        server.Store().WaitDurable(commit);
        return Done();
    });
    std::optional<bool> answeredWithinThePoll;
    server.Routes().Add("test.look", [&](RouteContext&) {
        // The link sends on its own thread what the serving thread has handed it, which it does at once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!first.Answered(2) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        answeredWithinThePoll = first.Answered(2);
        return Done();
    });
    second.Send(RawLink::Request(2, "test.endSync") + RawLink::Request(3, "test.look"));
    ASSERT_TRUE(RunUntilInRealTime([&] { return second.Answered(3); }, 10.0));
    ASSERT_TRUE(answeredWithinThePoll.has_value());
    EXPECT_TRUE(*answeredWithinThePoll);
}

/// The serving thread never waits for the store's writer: while it writes one poll's commit, the next polls
/// are served, their changes wait together in the next commit, and every reply goes out once its commit is
/// durable.
TEST_F(DurableReplies, WhileTheWriterIsBusyTheNextPollsAreServedAndWaitInOneCommit) {
    const int port = backend->Port();
    RawLink link(port);
    link.SignIn();
    ASSERT_TRUE(RunUntilInRealTime([&] { return link.Answered(1); }, 10.0));
    MetagameBackend& server = backend->Backend();
    const MetagameBackend::Counts before = server.Served();

    // Another connection keeps the writer from writing until the test lets go.
    SqliteDatabase other(folder.Path() / PlayerStore::FileName);
    other.Execute("BEGIN IMMEDIATE");
    link.Send(RawLink::Request(2, "metagame.playerHandler.changeName", ChangeName("Renamed 2")));
    ASSERT_TRUE(RunUntilInRealTime([&] { return server.Served().commits > before.commits; }, 10.0));
    for (uint32_t id = 3; id <= 4; ++id) {
        link.Send(RawLink::Request(id, "metagame.playerHandler.changeName",
                                   ChangeName(fmt::format("Renamed {}", id))));
        ASSERT_TRUE(
            RunUntilInRealTime([&] { return server.Served().answered == before.answered + id - 1; }, 2.0))
            << "served while the writer waits";
    }
    EXPECT_EQ(server.Served().commits, before.commits + 2);
    EXPECT_FALSE(link.Answered(2));

    other.Execute("ROLLBACK");
    ASSERT_TRUE(RunUntilInRealTime([&] { return link.Answered(4); }, 10.0));
    for (uint32_t id = 2; id <= 4; ++id) EXPECT_TRUE(link.Answered(id) && !link.Failed(id));
    EXPECT_EQ(server.Served().commits, before.commits + 2);
    std::vector<std::string> names;
    server.Store().ForEachPlayer([&](const PlayerSummary& player) { names.push_back(player.name); });
    EXPECT_EQ(names, std::vector<std::string>{"Renamed 4"});
}

/// A commit that the store's writer cannot make while the next poll is served: the replies of both polls
/// fail, the players changed in either are as stored, and the next change is stored and answered as ever.
TEST_F(TwoSignedIn, ACommitThatCannotBeMadeFailsItsPollAndTheOneServedOnItAndTakesBothBack) {
    std::map<UniqueId, std::string> names;
    server.Store().ForEachPlayer([&](const PlayerSummary& player) { names[player.publicId] = player.name; });
    ASSERT_EQ(names.size(), 2u);

    // A new player whose public id is taken, which only the writer finds.
    server.Routes().Add("test.takenId", [&](RouteContext&) {
        PlayerRecord copy;
        copy.profile.publicId = names.begin()->first;
        server.Store().Insert("another token", {.publicId = copy.profile.publicId, .name = "Copy"}, copy);
        return Done();
    });
    // Another connection keeps the writer from writing until the next poll is served.
    SqliteDatabase other(folder.Path() / PlayerStore::FileName);
    other.Execute("BEGIN IMMEDIATE");
    server.Routes().Add("test.waitLost", [&](RouteContext&) {
        other.Execute("ROLLBACK");
        WaitUntil([&] { return server.Store().Lost(); });
        return Done();
    });
    const int64_t before = server.Served().commits;
    first.Send(RawLink::Request(2, "metagame.playerHandler.changeName", ChangeName("Lost")) +
               RawLink::Request(3, "test.takenId"));
    ASSERT_TRUE(RunUntilInRealTime([&] { return server.Served().commits > before; }, 10.0));
    second.Send(RawLink::Request(2, "test.waitLost") +
                RawLink::Request(3, "metagame.playerHandler.changeName", ChangeName("On top")));
    ASSERT_TRUE(RunUntilInRealTime(
        [&] { return first.Answered(3) && second.Answered(3) && first.Answered(2) && second.Answered(2); },
        10.0));
    for (RawLink* link : {&first, &second}) {
        EXPECT_TRUE(link->Failed(2));
        EXPECT_TRUE(link->Failed(3));
    }
    std::map<UniqueId, std::string> stored;
    server.Store().ForEachPlayer([&](const PlayerSummary& player) { stored[player.publicId] = player.name; });
    EXPECT_EQ(stored, names);
    for (const auto& [publicId, name] : names)
        EXPECT_EQ(server.FindPlayer(publicId)->record.profile.name.value_or(""), name) << "as stored";

    first.Send(RawLink::Request(4, "metagame.playerHandler.changeName", ChangeName("Kept")));
    ASSERT_TRUE(RunUntilInRealTime([&] { return first.Answered(4); }, 10.0));
    EXPECT_FALSE(first.Failed(4));
    stored.clear();
    server.Store().ForEachPlayer([&](const PlayerSummary& player) { stored[player.publicId] = player.name; });
    EXPECT_EQ(std::ranges::count(stored, std::string("Kept"), [](const auto& entry) { return entry.second; }),
              1);
}

}  // namespace
}  // namespace velkor
