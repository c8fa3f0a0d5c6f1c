/*
 * Drives coroutine tasks and component routines frame by frame through the world fixture. Small
 * coroutines suspend on a source, a frame or a time, and the tests then set results, step the
 * world and count how often the bodies resumed. Counters and the captured log show what ran and
 * what was dropped.
 */
#include "engine/core/task.h"

#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using TaskTest = WorldTest;

Task<int> Twice(Task<int> input) {
    co_return 2 * co_await input;
}

Task<> FailLater() {
    co_await NextFrame();
    throw std::runtime_error("flat tyre");
}

Task<> Hold(std::shared_ptr<int> counter, double seconds) {
    co_await Seconds(seconds);
    ++*counter;
}

Routine Count(int* count) {
    while (true) {
        ++*count;
        co_await NextFrame();
    }
}

Routine CountAfter(Task<int> signal, int* count) {
    co_await signal;
    co_await Count(count);
}

// Stopping its own owner does not cut the body short: it runs on to the next co_await and is never
// resumed, so only the first increment happens.
Routine StopItself(Component* owner, int* count) {
    owner->StopAllRoutines();
    ++*count;
    co_await NextFrame();
    ++*count;
}

TEST_F(TaskTest, EveryWaiterGetsTheFirstOutcome) {
    TaskSource<int> source;
    const Task<int> twice = Twice(source.GetTask());
    const Task<int> fourTimes = Twice(Twice(source.GetTask()));
    EXPECT_FALSE(twice.IsDone());

    source.SetResult(5);
    // The second result is ignored; had it counted, the values would be 14 and 28.
    source.SetResult(7);
    EXPECT_EQ(twice.Result(), 10);
    EXPECT_EQ(fourTimes.Result(), 20);
}

TEST_F(TaskTest, OnlyAFailureThatNobodyAwaitsIsLogged) {
    EXPECT_THROW(Await(FailLater()), std::runtime_error);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());

    FailLater();
    Step();
    EXPECT_TRUE(log.Contains("flat tyre"));
}

TEST_F(TaskTest, ADroppedTaskRunsOnScaledTimeUntilItsWorldEnds) {
    const auto counter = std::make_shared<int>();
    Time::SetScale(0.5f);
    Hold(counter, 1.0);
    // At half speed one scaled second takes two real ones, so 1.98 leaves the task just short of
    // its end.
    Run(1.98);
    EXPECT_EQ(*counter, 0);
    Step();
    EXPECT_EQ(*counter, 1);

    {
        World other;
        const World::Scope scope(other);
        Hold(counter, 1.0);
    }
    // The ended world has destroyed the waiting coroutine and its copy of the pointer.
    EXPECT_EQ(counter.use_count(), 1);
    EXPECT_EQ(&World::Current(), &world);
}

TEST_F(TaskTest, ARoutineAndThoseItAwaitsStopWithTheirObject) {
    SceneObject& object = SceneObject::Create("owner");
    auto& owner = object.AddComponent<Component>();
    TaskSource<int> early, late;
    int count = 0;
    const RoutineHandle running = owner.StartRoutine(CountAfter(early.GetTask(), &count));
    owner.StartRoutine(CountAfter(late.GetTask(), &count));
    early.SetResult(0);
    Step(2);
    // One count comes with the result itself and one with each step.
    EXPECT_EQ(count, 3);

    object.SetActive(false);
    late.SetResult(0);
    Step(2);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(running.IsRunning());

    owner.StartRoutine(StopItself(&owner, &count));  // a hidden object may start one
    Step(2);
    EXPECT_EQ(count, 4);
}

}  // namespace
}  // namespace velkor
