#pragma once

#include "engine/render/scene/render_pass.h"
#include "engine/scene/component.h"

namespace velkor {

/// The settings of a haze that lies low over the ground. Of several, the one enabled last is in force.
class PostFog : public Component {
public:
    static const PostFog* Current();

    bool on = false;
    float heightOffset = 0.0f;   ///< m: the height at which it has its density
    float heightFalloff = 1.0f;  ///< m of climb that thin it by a factor of e
    float heightClip = 0.0f;     ///< m above the offset at which it ends; 0 for never
    Color color = Color::White;
    float gradientStart = 10.0f;         ///< m
    float gradientFadeDistance = 50.0f;  ///< m
    float overblow = 1.0f;               ///< 1 to 50, on its own light
    float absorb = 1.0f;                 ///< 0 to 1: how much it dims what is behind it
    float density = 0.005f;              ///< 1/m
    TexturePtr gradientTexture;          ///< tints it over that stretch of distance

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Draws the current `PostFog` over the opaque scene and the sky, from the depth buffer.
class PostFogFeature : public RenderFeature {
public:
    /// Adds the feature to the world's renderer, unless it is there.
    static void Install();

    void AddRenderPasses(std::vector<RenderPass*>& passes, const View&) override {
        passes.push_back(&_scriptablePass);
    }

private:
    class CustomRenderPass : public RenderPass {
    public:
        CustomRenderPass();

        bool NeedsDepth() const override;
        void Configure(CommandBuffer& commands) override;
        void Execute(CommandBuffer& commands, const View& view) override;

    private:
        MaterialPtr _material;
    };

    CustomRenderPass _scriptablePass;
};

}  // namespace velkor
