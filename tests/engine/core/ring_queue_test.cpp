/*
 * Runs the ring and a std::deque through the same random operations and compares them after each
 * step, then looks at two things a comparison of values can miss. One is iterator arithmetic
 * across the wrap, the other is whether a popped element is destroyed at once.
 */
#include "engine/core/ring_queue.h"

#include <deque>
#include <random>

#include <gmock/gmock.h>

namespace velkor {
namespace {

/// Whatever is done to both, the ring reads as a deque does, through its wrap-arounds and while it grows.
TEST(RingQueue, KeepsOrderThroughWrapsGrowthAndErasures) {
    RingQueue<int> ring;
    std::deque<int> model;
    std::mt19937 random(7);
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        const auto choice = random() % 8;
        // Half the choices push and half remove, so the size drifts up and down. An empty model
        // forces a push, which keeps the pops legal and the modulo below from dividing by zero.
        if (choice < 4 || model.empty()) {
            ring.push_back(next);
            model.push_back(next++);
        } else if (choice < 6) {
            ring.pop_front();
            model.pop_front();
        } else if (choice < 7) {
            ring.pop_back();
            model.pop_back();
        } else {
            const auto at = static_cast<std::ptrdiff_t>(random() % model.size());
            const auto after = ring.erase(ring.begin() + at);
            model.erase(model.begin() + at);
            // Erasing returns the successor, which now has the erased index, or end() after the
            // last element.
            ASSERT_EQ(after - ring.begin(), at);
        }
        ASSERT_TRUE(std::ranges::equal(ring, model)) << "after step " << step;
    }
}

TEST(RingQueue, SearchesByPositionOnceItHasWrapped) {
    RingQueue<int> ring;
    for (int i = 0; i < 6; ++i) ring.push_back(i);
    for (int i = 0; i < 5; ++i) ring.pop_front();
    for (int i = 6; i < 12; ++i) ring.push_back(i);  // eight slots: these wrap to the start

    const auto found = std::ranges::partition_point(ring, [](int value) { return value < 9; });
    EXPECT_EQ(found - ring.begin(), 4);
    EXPECT_THAT(std::vector(ring.begin(), found), testing::ElementsAre(5, 6, 7, 8));
    ring.erase(found);
    EXPECT_THAT(std::vector(ring.begin(), ring.end()), testing::ElementsAre(5, 6, 7, 8, 10, 11));
}

TEST(RingQueue, LetsGoOfAPoppedValueAtOnce) {
    RingQueue<std::shared_ptr<int>> ring;
    const auto value = std::make_shared<int>(1);
    ring.push_back(value);
    ring.push_back(value);
    ring.pop_front();
    ring.pop_back();
    // A slot that kept its popped copy would leave the count above 1.
    EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
}  // namespace velkor
