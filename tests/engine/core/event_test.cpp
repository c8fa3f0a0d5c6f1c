/*
 * Checks that an event can be raised safely while its handlers unsubscribe, subscribe or destroy
 * the event itself.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    std::string heard;
    Subscription first, second, late;
    first = event.Subscribe([&](int) {
        first.Reset();
        second.Reset();
        late = event.Subscribe([&](int) { heard += "late "; });
        heard += "first ";
    });
    second = event.Subscribe([&](int) { heard += "second "; });
    event.Connect([&](int value) { heard += std::to_string(value) + " "; });

    // `second` is dropped before its turn and stays silent even in this raise, while `late` is
    // first heard in the next one.
    event(1);
    event(2);
    EXPECT_EQ(heard, "first 1 2 late ");
}

TEST(Event, SurvivesItsOwnerDyingInAHandler) {
    auto event = std::make_unique<Event<>>();
    int heard = 0;
    Subscriptions subscriptions;
    subscriptions += event->Subscribe([&] { event.reset(); });
    subscriptions += event->Subscribe([&] { ++heard; });

    event->Raise();
    // The second handler still runs, although the first has already destroyed the event.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace velkor
