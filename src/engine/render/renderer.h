#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/assets/image.h"
#include "engine/render/frame_recorder.h"

namespace velkor {

namespace gl {
class Device;
}

/// What the last frame took.
struct FrameStatistics {
    int drawCalls = 0;
    int triangles = 0;
    double deviceSeconds = 0.0;  ///< spent handing the commands to the driver
    /// Of this thread's time on a core, what the graphics driver took: the commands, the swap and the wait
    /// for the picture. A software renderer does much of its drawing here.
    double driverCpuSeconds = 0.0;
};

/// Draws the current world through the current graphics context, which must outlive it.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Draws a frame. An error that the driver reports goes to the log.
    void Render();
    /// Draws a frame only when it would not show what the last one that it drew showed: when something it is
    /// made of has changed, a shader of that frame reads the clock, or the screen requests a redraw. True
    /// when it drew.
    bool RenderChanges();
    /// The screen as the last `Render` left it; to be called before the window shows it.
    Image Capture();

    const FrameStatistics& Statistics() const { return _statistics; }

private:
    void Execute(const CommandBuffer& commands);

    RenderScene& _scene;
    FrameRecorder _recorder;
    std::unique_ptr<gl::Device> _device;
    FrameStatistics _statistics;
    /// The fingerprint of the last frame that `RenderChanges` drew; none after a frame that `Render` drew.
    std::optional<std::uint64_t> _shown;
    bool _shownReadsClock = false;
};

}  // namespace velkor
