#include "engine/allocation/memory_arena.h"

#include <thread>

#include "engine/allocation/allocation_count.h"

namespace velkor {
namespace {

class MemoryArenaTest : public testing::Test {
protected:
    void SetUp() override {
        if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizer's allocator serves every block";
    }
};

/// The span of addresses that the blocks take, from the first byte of the lowest to the end of the highest.
std::size_t Span(const std::vector<std::unique_ptr<std::array<char, 40>>>& blocks) {
    const auto [lowest, highest] =
        std::ranges::minmax_element(blocks, {}, [](const auto& block) { return block.get(); });
    return static_cast<std::size_t>(reinterpret_cast<const char*>(highest->get() + 1) -
                                    reinterpret_cast<const char*>(lowest->get()));
}

TEST_F(MemoryArenaTest, WhatIsMadeInScopeLiesTogetherApartFromTheRest) {
    const MemoryArena first;
    const MemoryArena second;
    const std::size_t before = first.LiveBytes();
    std::vector<std::unique_ptr<std::array<char, 40>>> ours, theirs, heap;
    for (auto* blocks : {&ours, &theirs, &heap}) blocks->reserve(1000);
    // Made in turns, as a server makes its matches' objects among everything else.
    for (int i = 0; i < 1000; ++i) {
        {
            const ArenaScope scope(first);
            ours.push_back(std::make_unique<std::array<char, 40>>());
            const ArenaScope nested(second);
            theirs.push_back(std::make_unique<std::array<char, 40>>());
        }
        heap.push_back(std::make_unique<std::array<char, 40>>());
    }

    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(first.Holds(ours[i].get()) && !second.Holds(ours[i].get()));
        EXPECT_TRUE(second.Holds(theirs[i].get()) && !first.Holds(theirs[i].get()));
        EXPECT_FALSE(first.Holds(heap[i].get()) || second.Holds(heap[i].get()));
    }
    // A block and its header take 64 bytes, and the arena's chunks lie side by side.
    EXPECT_LE(Span(ours), 64'000u + (64u << 10));
    EXPECT_EQ(first.LiveBytes() - before, 64'000u);
}

TEST_F(MemoryArenaTest, FreedSpaceIsUsedAgainWhereverAndWheneverTheBlockIsFreed) {
    std::optional<MemoryArena> arena;
    arena.emplace();
    const std::size_t before = arena->LiveBytes();
    std::unique_ptr<std::vector<int>> kept;
    void* freedFirst = nullptr;
    {
        const ArenaScope scope(*arena);
        auto block = std::make_unique<std::vector<int>>(100, 7);
        freedFirst = block->data();
        // Another thread may free what the arena gave, as a sender may free a message.
        std::thread([vector = std::move(block)]() mutable { vector.reset(); }).join();
        kept = std::make_unique<std::vector<int>>(100, 7);
        EXPECT_EQ(kept->data(), freedFirst) << "the freed block of that size comes first";
        // Too large to keep together with the rest.
        const std::vector<char> large(std::size_t{2} << 20);
        EXPECT_FALSE(arena->Holds(large.data()));
    }
    EXPECT_GT(arena->LiveBytes(), before);

    // A block may outlive its arena: the arena's space goes to the next one, with what lives in it.
    const void* keptData = kept->data();
    arena.reset();
    arena.emplace();
    EXPECT_TRUE(arena->Holds(keptData));
    kept.reset();
    EXPECT_EQ(arena->LiveBytes(), before);
}

}  // namespace
}  // namespace velkor
