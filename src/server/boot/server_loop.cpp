#include "server/boot/server_loop.h"

#include <thread>
#include <utility>

#include "engine/scene/world.h"

namespace velkor {
namespace {

/// Half a fixed step: a datagram waits no longer than this to be read.
constexpr std::chrono::milliseconds FrameLength{10};

}  // namespace

void RunServerLoop(World& world) {
    using Clock = std::chrono::steady_clock;
    for (auto previous = Clock::now(); !world.IsQuitting();) {
        std::this_thread::sleep_until(previous + FrameLength);
        const auto now = Clock::now();
        world.Tick(std::chrono::duration<double>(now - std::exchange(previous, now)).count());
    }
}

}  // namespace velkor
