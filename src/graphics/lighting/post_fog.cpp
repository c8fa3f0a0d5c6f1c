/*
 * Keeps a list of the enabled fogs and draws the latest of them as one overlay. Configure copies
 * that fog's settings into the material, and Execute then adds what depends on the view and
 * records the draw. Configure has to run first, because Execute reads the height parameters back
 * from the material.
 */
#include "graphics/lighting/post_fog.h"

#include <algorithm>

#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float MinLength = 0.001f;  // m, for the lengths that are divided by

/// What the fog shader reads.
namespace ShaderProps {
constexpr PropertyId Color = "_Color";
constexpr PropertyId HeightParams = "_HeightParams";
constexpr PropertyId DepthParams = "_DepthParams";
constexpr PropertyId GradientTexture = "_GradientTex";
constexpr PropertyId InverseView = "_InverseView";
/// The camera's depth in the fog, which is the same for every pixel.
constexpr PropertyId HeightDeltaExponential = "_PrecomputedCamHeightExp";
}  // namespace ShaderProps

struct EnabledFogs {
    // The pointers do not own their fogs, and their order is that of enabling, on which Current
    // relies.
    std::vector<const PostFog*> all;
};

}  // namespace

const PostFog* PostFog::Current() {
    const auto& fogs = Service<EnabledFogs>().all;
    return fogs.empty() ? nullptr : fogs.back();
}

void PostFog::OnEnable() {
    Service<EnabledFogs>().all.push_back(this);
}

void PostFog::OnDisable() {
    // Removing a fog keeps the others in order, so the one enabled before it takes over. One that
    // is enabled again goes to the end.
    std::erase(Service<EnabledFogs>().all, this);
}

void PostFogFeature::Install() {
    auto& features = Service<RenderScene>().features;
    // Looks for the type among the features, so that repeated calls do not draw the fog twice.
    if (std::ranges::none_of(
            features, [](const auto& feature) { return dynamic_cast<PostFogFeature*>(feature.get()); })) {
        features.push_back(std::make_shared<PostFogFeature>());
    }
}

PostFogFeature::CustomRenderPass::CustomRenderPass()
    : RenderPass(pass_events::BeforeTransparents),
      _material(std::make_shared<Material>(Shader::Overlay("post_fog", Blend::Premultiplied))) {}

// Also tells Execute whether there is anything to draw.
bool PostFogFeature::CustomRenderPass::NeedsDepth() const {
    const PostFog* fog = PostFog::Current();
    return fog && fog->on;
}

void PostFogFeature::CustomRenderPass::Configure(CommandBuffer&) {
    const PostFog* fog = PostFog::Current();
    if (!fog) return;
    _material->Set(ShaderProps::Color, fog->color);
    // The falloff is passed as its inverse, so 4 m becomes 0.25. The lower bound keeps a falloff
    // of 0 from dividing by zero.
    _material->Set(ShaderProps::HeightParams,
                   Vector4{fog->heightOffset, 1.0f / std::max(fog->heightFalloff, MinLength), fog->density,
                           fog->heightClip});
    // A start of 10 m and an end of 50 m give 1 / 40 = 0.025 per metre. If the end does not lie
    // beyond the start, the stretch counts as 1 mm, an almost immediate step.
    _material->Set(ShaderProps::DepthParams,
                   Vector4{fog->gradientStart,
                           1.0f / std::max(fog->gradientFadeDistance - fog->gradientStart, MinLength),
                           Clamp(fog->overblow, 1.0f, 50.0f), Clamp01(fog->absorb)});
    _material->Set(ShaderProps::GradientTexture, fog->gradientTexture);
}

void PostFogFeature::CustomRenderPass::Execute(CommandBuffer& commands, const View& view) {
    if (!NeedsDepth()) return;
    // These go in the buffer, since several cameras may be recorded before any is drawn.
    const Vector4 height = _material->GetVector(ShaderProps::HeightParams);
    // Here y is the inverse falloff and x the offset. With a falloff of 4 m, a camera 8 m above
    // the offset gets exp(-2), about 0.135, and one below it gets more than 1.
    commands.SetGlobal(ShaderProps::HeightDeltaExponential,
                       Vector4{std::exp(-height.y * (view.Position().y - height.x))});
    commands.SetGlobal(ShaderProps::InverseView, view.eyeToWorld);
    commands.Draw({.material = _material});
}

}  // namespace velkor
