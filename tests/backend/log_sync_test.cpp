#include "backend/storage/log_sync.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "tests/backend/backend_test_base.h"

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

}  // namespace
}  // namespace velkor
