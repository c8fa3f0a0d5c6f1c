#pragma once

#include <vector>

#include "engine/render/commands/command_buffer.h"
#include "engine/render/scene/view.h"

namespace velkor {

/// Moments in the drawing of a view, on the scale of the material queues.
namespace pass_events {
constexpr int AfterOpaques = 300;
constexpr int AfterSky = 400;
constexpr int BeforeTransparents = 450;
constexpr int AfterTransparents = 500;
}  // namespace pass_events

/// Commands of one's own, recorded at a given moment of a base camera's drawing.
class RenderPass {
public:
    explicit RenderPass(int event) : event(event) {}
    virtual ~RenderPass() = default;

    /// If so, "_DepthTexture" holds the depth of what has been drawn when the pass executes.
    virtual bool NeedsDepth() const { return false; }
    /// Runs just before `Execute`. A target set here or there holds until the pass ends.
    virtual void Configure(CommandBuffer&) {}
    virtual void Execute(CommandBuffer& commands, const View& view) = 0;

    int event;
};

/// An extension of the renderer, asked for its passes by every base camera in every frame.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual void AddRenderPasses(std::vector<RenderPass*>& passes, const View& view) = 0;
};

}  // namespace velkor
