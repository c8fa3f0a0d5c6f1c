/*
 * Renders the static shadow casters into a depth map seen along the sun's direction, and publishes
 * the map with its matrix as shader globals. Enabling registers three callbacks under the static
 * shadows tag: the first sizes the map, fits the view to the box and sets up the command buffer,
 * the second queues the draws, and the third submits them and publishes. They share the map and
 * the two matrices, so the first must have run before the third.
 */
#include "graphics/lighting/shadow_probe.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/render/scene/render_scene.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "graphics/command_buffer_service.h"

namespace velkor {
namespace {

constexpr PropertyId ShadowTexture = "_ShadowProbeTexture";

/// Edge m of a box joins corner m to this corner. Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
constexpr std::array EdgePairVert{1, 3, 0, 7, 5, 1};

}  // namespace

ShadowProbe::ShadowProbe(Sun* sun, int resolution, std::uint32_t cullingMask)
    : sun(sun), resolution(resolution), cullingMask(cullingMask) {}

ShadowProbe::Transformation ShadowProbe::GetBestFitDirectionAlignedBox(const Matrix4& box,
                                                                       Vector3 direction) {
    direction = direction.Normalized();
    std::array<Vector3, 8> flattened;
    std::array<float, 8> depths;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index pick the signs: corner 5 is (0.5, -0.5, 0.5). Translation is left
        // out, so the offsets are relative to the box's centre and corners i and 7 - i are exact
        // opposites.
        const Vector3 offset =
            box.MultiplyVector({(corner & 1) - 0.5f, (corner >> 1 & 1) - 0.5f, (corner >> 2) - 0.5f});
        depths[corner] = Dot(offset, direction);
        // Removing the part along the direction leaves the corner as seen from the light, on a
        // plane through the centre.
        flattened[corner] = offset - direction * depths[corner];
    }
    const auto nearest = std::ranges::min_element(depths) - depths.begin();
    const auto farthest = std::ranges::max_element(depths) - depths.begin();

    // An edge that touches neither of those two corners lies on the box's outline.
    Vector3 halfSize{0.0f, 0.0f, std::abs(depths[farthest])};
    Vector3 up;
    for (int from = 0; from < std::ssize(EdgePairVert); ++from) {
        const int to = EdgePairVert[from];
        // With corners 0 and 7 as the extremes, edges 1-3, 4-5 and 5-1 remain. If the direction
        // ran along a box axis, corners would tie for nearest and an edge could flatten to a zero
        // vector, which gives no usable up.
        if (from == nearest || from == farthest || to == nearest || to == farthest) continue;
        up = (flattened[to] - flattened[from]).Normalized();
        // An outline edge has the whole shape on one side of its line. The shape is symmetric
        // about the centre, so the distance from the centre to that line bounds it on both sides.
        halfSize.x = ProjectOnPlane(flattened[from], up).Length();
        // Starts again for each edge, because an extent measured along another up does not apply
        // to this one.
        halfSize.y = 0.0f;
        for (const Vector3 corner : flattened) halfSize.y = std::max(halfSize.y, Dot(corner, up));
    }
    return {box.Translation(), Quaternion::LookRotation(direction, up), halfSize};
}

void ShadowProbe::UpdateShadowProbe() {
    Service<CommandBufferService>().Update(StaticShadowsTag);
}

void ShadowProbe::EnableShadowProbes() {
    Log::Info("Shadow probe register");
    Service<CommandBufferService>().Register(StaticShadowsTag,
                                             CommandBufferEvent::Of<&ShadowProbe::PrepareShadowBuffer>(this),
                                             CommandBufferEvent::Of<&ShadowProbe::LoadShadowBuffer>(this),
                                             CommandBufferEvent::Of<&ShadowProbe::RenderShadowBuffer>(this));
}

void ShadowProbe::DisableShadowProbe() {
    Log::Info("Shadow probe unregister");
    Service<CommandBufferService>().Unregister(
        StaticShadowsTag, CommandBufferEvent::Of<&ShadowProbe::PrepareShadowBuffer>(this),
        CommandBufferEvent::Of<&ShadowProbe::LoadShadowBuffer>(this),
        CommandBufferEvent::Of<&ShadowProbe::RenderShadowBuffer>(this));
    PropertyBlock& globals = Service<RenderScene>().globals;
    // Another probe may have published its own map since, and that one must stay bound.
    if (globals.GetTexture(ShadowTexture) == _shadowMap) globals.Set(ShadowTexture, TexturePtr());
    _shadowMap.reset();
}

void ShadowProbe::PrepareShadowBuffer(std::string_view, const std::shared_ptr<CommandBuffer>& buffer) {
    // The map and both matrices must be current before they are recorded into the buffer.
    UpdateShadowMap();
    UpdateShadowProjection();
    PrepareBuffer(_shadowCameraView, _shadowCameraProjection, bias, normalBias, *buffer, _shadowMap);
}

void ShadowProbe::UpdateShadowMap() {
    // A resolution of 10 gives 1 << 10 = 1024 texels a side. The texture is kept until that size
    // changes.
    const int size = 1 << resolution;
    if (!_shadowMap || _shadowMap->Width() != size) {
        _shadowMap = std::make_shared<Texture>(TextureShape{size, size, TextureFormat::ShadowMap});
    }
}

void ShadowProbe::UpdateShadowProjection() {
    const Vector3 direction = (sun ? sun->GetTransform() : GetTransform()).Forward();
    const auto [position, rotation, half] =
        GetBestFitDirectionAlignedBox(GetTransform().LocalToWorld(), direction);
    // The view sits at the centre of the box, not at its near face, so depth runs from -half.z to
    // half.z.
    _shadowCameraProjection = Matrix4::Ortho(-half.x, half.x, -half.y, half.y, -half.z, half.z);
    _shadowCameraView = Matrix4::Trs(position, rotation).Inverse();
}

void ShadowProbe::PrepareBuffer(const Matrix4& view, const Matrix4& projection, float bias, float normalBias,
                                CommandBuffer& buffer, const TexturePtr& target) {
    // The inverse view turns the camera's forward back into the light's direction in the world. It
    // is negated below to point at the light, with w = 0 marking a direction and not a position.
    const Vector3 direction = view.Inverse().MultiplyVector(Vector3::Forward).Normalized();
    const Vector4 towardsLight{-direction.x, -direction.y, -direction.z, 0.0f};
    buffer.SetViewProjection(view, projection);
    buffer.SetTarget(target);
    buffer.SetGlobal("_MainLightPosition", towardsLight);
    buffer.SetGlobal("_LightDirection", towardsLight);
    buffer.SetGlobal("_ShadowBias", Vector4{bias, normalBias});
    buffer.ClearTarget(std::nullopt);
}

void ShadowProbe::LoadShadowBuffer(std::string_view, const std::shared_ptr<CommandBuffer>& buffer) {
    CollectPassOneShot(cullingMask, *buffer);
}

void ShadowProbe::CollectPassOneShot(std::uint32_t layers, CommandBuffer& buffer) {
    for (const Drawable* drawable : Service<RenderScene>().drawables) {
        const auto* caster = dynamic_cast<const MeshDrawable*>(drawable);
        // The shift binds tighter than the mask: with layers 0b101, layers 0 and 2 pass and layer
        // 1 does not. Position is not tested, so meshes outside the box are queued too.
        if (!caster || !caster->mesh || (layers >> caster->Owner().Layer() & 1u) == 0) continue;
        for (const MaterialPtr& material : caster->materials) {
            if (!material || !material->shader.castsShadows) continue;
            buffer.Draw({.mesh = caster->mesh,
                         .material = material,
                         .transform = caster->GetTransform().LocalToWorld(),
                         .pass = ShaderPass::ShadowCaster});
        }
    }
}

void ShadowProbe::RenderShadowBuffer(std::string_view, const std::shared_ptr<CommandBuffer>& buffer) {
    // Without a sun the recorded buffer is never submitted and the globals stay as they were.
    if (!sun) return;
    RenderScene& scene = Service<RenderScene>();
    scene.Submit(buffer);
    // The view is applied first and then the projection, taking a world position to the map's clip
    // space.
    scene.globals.Set("_shadowProbeProjection", _shadowCameraProjection * _shadowCameraView);
    scene.globals.Set(ShadowTexture, _shadowMap);
    // Half a texel in texture coordinates: 0.5 / 1024 for the default size.
    scene.globals.Set("_shadowProbePixelOffset", 0.5f / static_cast<float>(_shadowMap->Width()));
}

}  // namespace velkor
