#include "graphics/lighting/post_fog.h"

#include <algorithm>

#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float MinLength = 0.001f;  // m, for the lengths that are divided by

struct EnabledFogs {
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
    std::erase(Service<EnabledFogs>().all, this);
}

void PostFogFeature::Install() {
    auto& features = Service<RenderScene>().features;
    if (std::ranges::none_of(
            features, [](const auto& feature) { return dynamic_cast<PostFogFeature*>(feature.get()); })) {
        features.push_back(std::make_shared<PostFogFeature>());
    }
}

PostFogFeature::CustomRenderPass::CustomRenderPass()
    : RenderPass(pass_events::BeforeTransparents),
      _material(std::make_shared<Material>(Shader::Overlay("post_fog", Blend::Premultiplied))) {}

bool PostFogFeature::CustomRenderPass::NeedsDepth() const {
    const PostFog* fog = PostFog::Current();
    return fog && fog->on;
}

void PostFogFeature::CustomRenderPass::Configure(CommandBuffer&) {
    const PostFog* fog = PostFog::Current();
    if (!fog) return;
    _material->Set("_Color", fog->color);
    _material->Set("_HeightParams", Vector4{fog->heightOffset, 1.0f / std::max(fog->heightFalloff, MinLength),
                                            fog->density, fog->heightClip});
    _material->Set("_DepthParams",
                   Vector4{fog->gradientStart,
                           1.0f / std::max(fog->gradientFadeDistance - fog->gradientStart, MinLength),
                           Clamp(fog->overblow, 1.0f, 50.0f), Clamp01(fog->absorb)});
    _material->Set("_GradientTex", fog->gradientTexture);
}

void PostFogFeature::CustomRenderPass::Execute(CommandBuffer& commands, const View& view) {
    if (!NeedsDepth()) return;
    // These go in the buffer, since several cameras may be recorded before any is drawn.
    const Vector4 height = _material->GetVector("_HeightParams");
    commands.SetGlobal("_PrecomputedCamHeightExp",
                       Vector4{std::exp(-height.y * (view.Position().y - height.x))});
    commands.SetGlobal("_InverseView", view.eyeToWorld);
    commands.Draw({.material = _material});
}

}  // namespace velkor
