/*
 * Collects the instances of one mesh and material together with a matrix array for each shader
 * property, where index i of every array belongs to instance i. AddInstance fills them, Trim evens
 * out the arrays and packs them for the shader, and after that the call can be queued for cameras
 * or recorded into a command buffer.
 */
#include "graphics/sockets/socket_render_call.h"

#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr Matrix4 ZeroMatrix{std::array<Vector4, 4>{}};

}  // namespace

SocketRenderCall::SocketRenderCall(const ArtObject& art)
    : _draw{.mesh = art.mesh, .material = art.material, .instances = std::make_shared<Instances>()},
      _useCullingDistance(art.useCullDistance),
      _cullingDistance(art.cullDistance) {}

void SocketRenderCall::AddInstance(const Matrix4& baseTransform,
                                   std::span<const BezierShaderProperty> properties) {
    const std::size_t index = GetInstances().size();
    // Leaving before anything is written keeps instances, bounds and property arrays in step.
    if (index >= BufferMaxSize) return;
    _draw.instances->Edit().push_back({baseTransform});
    _bounds.Include(_draw.mesh->LocalBounds().Transformed(baseTransform));
    for (const auto& [name, value] : properties) {
        std::vector<Matrix4>& buffer = _propertyBuffers[std::string(name)];
        // If a property first appears with the fourth instance, index is 3: three zero matrices go
        // in and the value lands at 3.
        buffer.resize(index, ZeroMatrix);
        buffer.push_back(value);
    }
}

void SocketRenderCall::Trim() {
    auto block = std::make_shared<PropertyBlock>();
    for (auto& [name, buffer] : _propertyBuffers) {
        // Instances after the last one that had this property get zeros too, so every array is as
        // long as the instance list.
        buffer.resize(GetInstances().size(), ZeroMatrix);
        block->SetMatrixArray(name, buffer);
    }
    _draw.properties = std::move(block);
}

void SocketRenderCall::Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const {
    if (frustum) {
        // A copy, because the caller's frustum serves other calls too.
        Frustum reach = *frustum;
        if (settings.cullDistance && _useCullingDistance) {
            // With a far clip of 1000, a cull distance of 200 and a factor of 1.5, the offset
            // changes by 300 - 1000 = -700, which brings the far plane in to 300.
            reach.planes[Frustum::FarPlane].offset +=
                _cullingDistance * settings.cullDistanceFactor - cameraFar;
        }
        if (!reach.Touches(_bounds)) return;
    }
    Service<RenderScene>().looseDraws.push_back({_draw, _bounds.Center()});
}

void SocketRenderCall::InsertIntoCommandBuffer(CommandBuffer& commands, ShaderPass pass) const {
    if (!renderMask) return;
    DrawCommand draw = _draw;
    // The pass is set on a copy, so one call can serve both colour and shadow passes.
    draw.pass = pass;
    commands.Draw(std::move(draw));
}

std::span<const Matrix4> SocketRenderCall::PropertyBuffer(std::string_view name) const {
    const auto found = _propertyBuffers.find(name);
    return found == _propertyBuffers.end() ? std::span<const Matrix4>() : found->second;
}

}  // namespace velkor
