#include "backend/storage/store_writer.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace velkor {
namespace {

/// A writer whose writes wait until the test lets each go, and that keeps what each end told.
struct HeldWriter {
    struct End {
        bool made = false;
        bool commitWaits = false;
        bool operator==(const End&) const = default;
    };

    HeldWriter()
        : writer(
              [this](StoreWriter::Batch&) {
                  std::unique_lock lock(mutex);
                  changed.wait(lock, [&] { return released > 0; });
                  --released;
                  return works;
              },
              [this](bool made, bool commitWaits) {
                  const std::lock_guard lock(mutex);
                  ends.push_back({made, commitWaits});
                  changed.notify_all();
              }) {}
    ~HeldWriter() { Release(); }

    void Release() {
        const std::lock_guard lock(mutex);
        ++released;
        changed.notify_all();
    }
    std::vector<End> WaitForEnds(size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ends.size() >= count; });
        return ends;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int released = 0;
    bool works = true;  ///< under `mutex`
    std::vector<End> ends;
    std::vector<PendingPlayer> pending;
    StoreWriter writer;  ///< last, so that it stops before the rest goes
};

TEST(StoreWriter, ItsEndTellsWhetherACommitWaitsForItSoThatOnlyThenMustTheCallerHear) {
    HeldWriter held;
    StoreWriter& writer = held.writer;
    writer.Wait(1);
    ASSERT_TRUE(writer.HandOver(held.pending));
    // Staged while the writer is busy: the commit waits, and takes what comes meanwhile.
    writer.Staging().NextColumns().row = 7;
    writer.Wait(2);
    EXPECT_FALSE(writer.HandOver(held.pending));
    held.Release();
    EXPECT_EQ(held.WaitForEnds(1), (std::vector<HeldWriter::End>{{true, true}}));

    ASSERT_TRUE(writer.HandOver(held.pending));
    EXPECT_FALSE(writer.Waiting());
    held.Release();
    EXPECT_EQ(held.WaitForEnds(2).back(), (HeldWriter::End{true, false})) << "nobody waits for this one";
    writer.Settle();
    EXPECT_TRUE(writer.Idle());
    EXPECT_TRUE(writer.HasEnded(2));

    // A commit that could not be made is told, and nothing is handed over on top of it until it is taken
    // back.
    {
        const std::lock_guard lock(held.mutex);
        held.works = false;
    }
    writer.Wait(3);
    ASSERT_TRUE(writer.HandOver(held.pending));
    held.Release();
    EXPECT_EQ(held.WaitForEnds(3).back(), (HeldWriter::End{false, false}));
    writer.Settle();
    EXPECT_TRUE(writer.Lost());
    writer.Wait(4);
    EXPECT_FALSE(writer.HandOver(held.pending));
    writer.TakeBack();
    EXPECT_FALSE(writer.Lost());
    EXPECT_TRUE(writer.IsLost(3));
    EXPECT_TRUE(writer.IsLost(4)) << "taken back before it was handed over";
    EXPECT_EQ(writer.TakenBackUpTo(4), 2);
}

}  // namespace
}  // namespace velkor
