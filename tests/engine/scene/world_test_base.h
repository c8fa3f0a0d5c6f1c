#pragma once

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "tests/engine/core/log_capture.h"

namespace velkor {

/// A fresh world on the virtual clock.
class WorldTest : public testing::Test {
public:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(frameSeconds);
    }

    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / frameSeconds))); }

    /// Steps until the condition holds; false when it does not within `limit` virtual seconds.
    bool RunUntil(const std::function<bool()>& condition, double limit = 60.0);

    /// For conditions that wait on a real socket, thread or process: each frame takes as long as it claims.
    bool RunUntilInRealTime(const std::function<bool()>& condition, double limit = 120.0);

    /// Steps until the task ends, and gives its result. Throws if it does not end.
    template <class T>
    T Await(Task<T> task, double limit = 60.0) {
        RunUntil([&] { return task.IsDone(); }, limit);
        return task.Result();
    }

    template <class T>
    T AwaitInRealTime(Task<T> task, double limit = 120.0) {
        RunUntilInRealTime([&] { return task.IsDone(); }, limit);
        return task.Result();
    }

    LogCapture log;
    World world;
    double frameSeconds = 0.02;
};

}  // namespace velkor
