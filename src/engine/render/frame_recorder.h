#pragma once

#include <vector>

#include "engine/render/scene/draw_list.h"

namespace velkor {

class Camera;
class RenderPass;
class RenderScene;
struct View;

/// Turns a scene into one frame's commands: submitted buffers, a reflection probe, the cameras with their
/// stacks, and the overlay. It culls and sorts, and needs no graphics context.
class FrameRecorder {
public:
    explicit FrameRecorder(RenderScene& scene);

    /// Valid until the next call.
    const CommandBuffer& Record();

private:
    void RecordProbe();
    bool RecordCameras();
    void RecordCamera(const Camera& camera);
    void RecordView(const View& view, bool showsSky, const TexturePtr& target);
    void RecordPass(RenderPass& pass, const View& view, const TexturePtr& target);
    void RecordOverlay();

    RenderScene& _scene;
    CommandBuffer _commands;
    DrawList _list;
    MaterialPtr _sky;
    TexturePtr _offscreen;  ///< stands in for the screen while it must be anti-aliased or its depth read
    TexturePtr _depthCopy;
    std::vector<const Camera*> _cameras;
    std::vector<RenderPass*> _passes;
};

}  // namespace velkor
