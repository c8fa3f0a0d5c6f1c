#include "engine/render/renderer.h"

#include <chrono>

#include "engine/core/thread_clock.h"
#include "engine/input/screen.h"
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
    const CommandBuffer& commands = _recorder.Record();
    const Screen& screen = Service<Screen>();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    const gl::RenderStatistics drawn = _device->Execute(commands, screen.Width(), screen.Height());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    _statistics = {drawn.drawCalls, drawn.triangles, elapsed.count(), ThreadCpuSeconds() - cpuStart};
}

Image Renderer::Capture() {
    return _device->ReadScreen();
}

}  // namespace velkor
