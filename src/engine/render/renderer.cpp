/*
 * Records the world into commands, runs them on the device and times it. RenderChanges first
 * compares a fingerprint of all that shapes the frame with the last one it drew, and skips drawing
 * if nothing differs.
 */
#include "engine/render/renderer.h"

#include <chrono>

#include "engine/core/thread_clock.h"
#include "engine/input/screen.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/gl/device.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {

Renderer::Renderer()
    : _scene(Service<RenderScene>()),
      _recorder(_scene),
      _device(std::make_unique<gl::Device>(_scene.globals, _scene.keywords)) {
    _scene.deviceName = _device->Name();
}

Renderer::~Renderer() = default;

void Renderer::Render() {
    // An empty value equals no fingerprint, so the next RenderChanges draws.
    _shown.reset();
    Execute(_recorder.Record());
}

bool Renderer::RenderChanges() {
    const CommandBuffer& commands = _recorder.Record();
    Screen& screen = Service<Screen>();
    // Taken before Execute, whose global commands write into these same globals.
    const std::uint64_t fingerprint =
        FrameFingerprint::Of(commands, _scene.globals, _scene.keywords, screen.Width(), screen.Height());
    // Called outside the condition, where short-circuit evaluation could skip it.
    const bool isRequested = screen.TakeRedrawRequest();
    if (fingerprint == _shown && !_shownReadsClock && !isRequested) return false;
    Execute(commands);
    _shown = fingerprint;
    return true;
}

void Renderer::Execute(const CommandBuffer& commands) {
    const Screen& screen = Service<Screen>();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    const gl::RenderStatistics drawn = _device->Execute(commands, screen.Width(), screen.Height());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    _statistics = {drawn.drawCalls, drawn.triangles, elapsed.count(), ThreadCpuSeconds() - cpuStart};
    // Kept for the next RenderChanges, since a clock changes the picture without changing the
    // fingerprint.
    _shownReadsClock = drawn.readsClock;
}

Image Renderer::Capture() {
    return _device->ReadScreen();
}

}  // namespace velkor
