/*
 * Checks that pushes reach the callbacks subscribed to a route, and that open requests are kept by
 * id until they are taken or cleared. Both tests call an `EventManager` directly, with no
 * connection, and give it times as plain numbers.
 */
#include "platform/metagame_link/event_manager.h"

#include <gmock/gmock.h>

namespace velkor::mirabo {
namespace {

using testing::ElementsAre;

TEST(EventManager, APushReachesTheRoutesCallbacksInOrderAndOneOfThemMayResubscribeTheRoute) {
    EventManager events;
    std::vector<std::string> heard;
    events.OnRoute("news", [&](const std::string& body) { heard.push_back("first " + body); });
    events.OnRoute("news", [&](const std::string& body) {
        // Runs while the push of "a" is still being handed round: the callback subscribed on the
        // next line must not hear "a", and first hears "c".
        events.OffRoute("news");
        events.OnRoute("news", [&](const std::string& late) { heard.push_back("late " + late); });
        heard.push_back("second " + body);
    });
    events.OnRoute("other", [&](const std::string& body) { heard.push_back("other " + body); });

    events.Push("news", "a");
    EXPECT_THAT(heard, ElementsAre("first a", "second a"));
    heard.clear();
    events.OffRoute("other");
    events.Push("other", "b");
    events.Push("news", "c");
    EXPECT_THAT(heard, ElementsAre("late c"));
}

TEST(EventManager, ARequestIsTakenOnceAndIsOverdueFromItsDeadline) {
    EventManager events;
    int replies = 0;
    for (const auto& [id, deadline] : {std::pair(1u, 5.0), {2u, 3.0}, {3u, 9.0}})
        events.AddRequest(id, {.onReply = [&](auto&) { ++replies; }, .deadline = deadline});

    // Request 1 is due at exactly 5.0 and already counts, while 3, due at 9.0, does not. The list
    // goes by id, though 2 was due first.
    EXPECT_THAT(events.OpenRequests(5.0), ElementsAre(1u, 2u));
    const auto taken = events.TakeRequest(2);
    ASSERT_TRUE(taken);
    taken->onReply("");
    EXPECT_FALSE(events.TakeRequest(2));
    EXPECT_EQ(replies, 1);

    EXPECT_THAT(events.OpenRequests(), ElementsAre(1u, 3u));
    EXPECT_EQ(events.Clear().size(), 2u);
    EXPECT_TRUE(events.OpenRequests().empty());
}

}  // namespace
}  // namespace velkor::mirabo
