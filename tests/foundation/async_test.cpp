/*
 * Checks how queued work, cancellable tasks, routines and waits end, and in which frame. The tests
 * hold the sources of the tasks, so they decide the order of result, failure and cancellation, and
 * step the world only where a frame has to pass. The fixture's one cancellation source stays
 * cancelled after Cancel, which later lines of the same test rely on.
 */
#include <thread>

#include "foundation/async/cancelable_wait.h"
#include "foundation/async/main_thread_dispatcher.h"
#include "foundation/async/task_extensions.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

struct AsyncTest : WorldTest {
    CancellationSource source;
};

// Takes the wait by value, so the test can go on asking its own object how the wait ended.
Task<> Finish(CancelableWaitUntilTask wait) {
    co_await wait;
}

TEST_F(AsyncTest, DispatchedWorkRunsInOrderAndOutlivesAFailure) {
    const auto dispatcher = MainThreadDispatcher::Instance();
    std::string order;
    // The join puts all of this in the queue before the first frame. Work that is dispatched by
    // running work waits for a later frame, so the first Step gives "ab" without the c. The
    // delayed z is still missing at 0.92 s and there at 1.12 s.
    std::thread([&] {
        dispatcher->DispatchAfter(1, [&] { order += 'z'; });
        dispatcher->Dispatch([&] {
            order += 'a';
            dispatcher->Dispatch([&] { order += 'c'; });
        });
        dispatcher->Dispatch([] { throw std::runtime_error("flat tyre"); });
        dispatcher->Dispatch([&] { order += 'b'; });
    }).join();

    Step();
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(log.Contains("Exception occurred on dispatcher list: flat tyre"));
    Run(0.9);
    EXPECT_EQ(order, "abc");
    Run(0.2);
    EXPECT_EQ(order, "abcz");
}

TEST_F(AsyncTest, ACancelableTaskEndsWithWhateverComesFirst) {
    const TaskSource<int> quick, slow, failing;
    const TaskSource<> failingPlain;
    const auto first = AsCancelable(quick.GetTask(), source.Token());
    const auto second = AsCancelable(slow.GetTask(), source.Token());
    const auto third = AsCancelable(failing.GetTask(), source.Token());
    const auto fourth = AsCancelable(failingPlain.GetTask(), source.Token());
    quick.SetResult(1);
    failing.SetException(std::make_exception_ptr(std::runtime_error("no")));
    failingPlain.SetException(std::make_exception_ptr(std::runtime_error("no")));
    EXPECT_FALSE(second.IsDone());
    source.Cancel();
    // This result comes after the cancellation and is ignored: the second task keeps the default
    // value 0. Of the two failures, the one with a result type is rethrown and the plain one is
    // swallowed.
    slow.SetResult(2);

    EXPECT_EQ(first.Result(), 1);
    EXPECT_EQ(second.Result(), 0);
    EXPECT_THROW(third.Result(), std::runtime_error);
    EXPECT_NO_THROW(fourth.Result());
    // The token is already cancelled, so the task is done without a single frame.
    EXPECT_TRUE(AsCancelable(Delay(TimeSpan::FromSeconds(1)), source.Token()).IsDone());
}

Task<> Follow(Routine routine) {
    co_await std::move(routine);
}

TEST_F(AsyncTest, ARoutineOfATaskEndsWithItAndFailsOnlyWithIt) {
    const TaskSource<int> failing;
    const TaskSource<> cancelled;
    const Task<> first = Follow(AsIEnumerator(failing.GetTask()));
    const Task<> second = Follow(AsIEnumerator(cancelled.GetTask()));
    Step();
    EXPECT_FALSE(first.IsDone());
    // No frame passes between these calls and the checks, so a routine has to end together with
    // its task. A cancelled task ends its routine without an error.
    failing.SetException(std::make_exception_ptr(std::runtime_error("stalled")));
    cancelled.SetException(std::make_exception_ptr(TaskCanceledError()));

    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_TRUE(second.IsDone());
    EXPECT_NO_THROW(second.Result());
}

TEST_F(AsyncTest, ACancelableWaitSaysHowItEnded) {
    bool loading = true;
    const CancelableWaitWhileTask met(source, [&] { return loading; });
    const CancelableWaitUntilTask unmet(source, [] { return false; });
    const Task<> finished = Finish(met);
    Step(3);
    EXPECT_FALSE(finished.IsDone());
    // The condition is met and the source cancelled before the same frame, and the met condition
    // wins. A wait made after the cancellation throws even though its condition holds, as the last
    // check shows.
    loading = false;
    source.Cancel();
    Step();

    EXPECT_TRUE(finished.IsDone());
    EXPECT_FALSE(met.Cancelled());
    EXPECT_TRUE(unmet.Cancelled());
    EXPECT_THROW(Await(Finish({source, [] { return true; }})), TaskCanceledError);
}

TEST_F(AsyncTest, ADelayIgnoresTheTimeScale) {
    // Were the delay scaled, it would never end, and Await would give up after 60 virtual seconds.
    // The tolerance of 0.03 leaves room for one frame of 0.02.
    Time::SetScale(0);
    Await(Delay(TimeSpan::FromSeconds(2)));
    EXPECT_NEAR(Time::RealNow(), 2, 0.03);
}

}  // namespace
}  // namespace velkor
