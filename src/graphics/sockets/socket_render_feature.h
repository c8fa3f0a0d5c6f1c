#pragma once

#include "engine/render/scene/render_pass.h"

namespace velkor {

/// Draws all the art of every track that does not draw itself, after the opaque geometry.
class SocketRenderPass : public RenderPass {
public:
    explicit SocketRenderPass(ShaderPass pass) : RenderPass(pass_events::AfterOpaques), _pass(pass) {}

    void SetRenderTarget(TexturePtr target) { _renderTarget = std::move(target); }
    void Configure(CommandBuffer& commands) override;
    void Execute(CommandBuffer& commands, const View& view) override;

private:
    ShaderPass _pass;
    TexturePtr _renderTarget;
};

/// The other way for track art to reach the screen: install it in the `RenderScene`'s features.
class SocketRenderFeature : public RenderFeature {
public:
    void AddRenderPasses(std::vector<RenderPass*>& passes, const View&) override {
        passes.push_back(&_colorPass);
    }

private:
    SocketRenderPass _colorPass{ShaderPass::Color};
};

}  // namespace velkor
