#pragma once

#include <memory>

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
    /// The screen as the last `Render` left it; to be called before the window shows it.
    Image Capture();

    const FrameStatistics& Statistics() const { return _statistics; }

private:
    RenderScene& _scene;
    FrameRecorder _recorder;
    std::unique_ptr<gl::Device> _device;
    FrameStatistics _statistics;
};

}  // namespace velkor
