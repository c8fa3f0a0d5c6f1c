#include "platform/metagame_link/connection_helpers.h"

#include <set>

#include <gtest/gtest.h>

namespace velkor::mirabo {
namespace {

/// Every item is worked on once, by one thread, and the caller sees what the helpers did once `Share`
/// returns: the counts are plain, so that two threads on one item, or a helper still at work after it,
/// show as a count other than one (and to a race detector).
TEST(ConnectionHelpers, EachItemOnceByOneThreadAndAllDoneWhenTheShareReturns) {
    ConnectionHelpers helpers(3);
    std::vector<int> visits(1000);
    std::mutex threadsMutex;
    std::set<std::thread::id> threads;
    for (const size_t count : {0, 1, 15, 16, 17, 100, 1000}) {
        for (int round = 0; round < 200; ++round) {
            std::fill(visits.begin(), visits.end(), 0);
            helpers.Share(count, [&](size_t begin, size_t end) {
                ASSERT_LE(begin, end);
                ASSERT_LE(end, count);
                for (size_t at = begin; at < end; ++at) ++visits[at];
                const std::lock_guard lock(threadsMutex);
                threads.insert(std::this_thread::get_id());
            });
            for (size_t at = 0; at < visits.size(); ++at)
                ASSERT_EQ(visits[at], at < count ? 1 : 0) << "item " << at << " of " << count;
        }
    }
    EXPECT_LE(threads.size(), 4u);
}

TEST(ConnectionHelpers, WithoutHelpersTheCallerDoesAll) {
    ConnectionHelpers helpers(0);
    std::vector<std::thread::id> callers;
    helpers.Share(1000, [&](size_t begin, size_t end) {
        EXPECT_EQ(begin, 0u);
        EXPECT_EQ(end, 1000u);
        callers.push_back(std::this_thread::get_id());
    });
    EXPECT_EQ(callers, std::vector{std::this_thread::get_id()});
}

}  // namespace
}  // namespace velkor::mirabo
