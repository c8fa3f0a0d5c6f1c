/*
 * Both loops test the condition before they tick, so one that already holds costs no frame, and
 * they add up claimed frame lengths rather than measure time; reaching the limit gives false, not
 * an exception.
 */
#include "tests/engine/scene/world_test_base.h"

#include <thread>

namespace velkor {

bool WorldTest::RunUntil(const std::function<bool()>& condition, double limit) {
    for (double elapsed = 0.0; !condition(); elapsed += frameSeconds) {
        if (elapsed >= limit) return false;
        Step();
    }
    return true;
}

bool WorldTest::RunUntilInRealTime(const std::function<bool()>& condition, double limit) {
    constexpr double Frame = 0.002;
    for (double elapsed = 0.0; !condition(); elapsed += Frame) {
        if (elapsed >= limit) return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(Frame));
        world.Tick(Frame);
    }
    return true;
}

}  // namespace velkor
