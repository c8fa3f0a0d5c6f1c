#pragma once

#include <map>
#include <span>

#include "engine/render/commands/command_buffer.h"
#include "engine/render/scene/view.h"
#include "graphics/sockets/palette.h"
#include "track/bezier/track_bezier_coords.h"

namespace velkor {

struct DrawSettings {
    bool cullFrustum = true;
    bool cullDistance = true;
    float cullDistanceFactor = 1.0f;  ///< on every call's own cull distance
};

/// One instanced draw of track art.
class SocketRenderCall {
public:
    static constexpr std::size_t BufferMaxSize = 512;

    /// Takes the art object's mesh, material and cull distance.
    explicit SocketRenderCall(const ArtObject& art);

    /// A full call drops the instance. A property that earlier instances lack is zero for them.
    void AddInstance(const Matrix4& baseTransform, std::span<const BezierShaderProperty> properties);
    /// Hands the properties over for drawing; nothing is added afterwards.
    void Trim();

    /// Queues it for this frame's cameras, unless it lies outside the frustum, if one is given.
    void Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const;
    void InsertIntoCommandBuffer(CommandBuffer& commands, ShaderPass pass) const;

    std::span<const Instance> GetInstances() const { return _draw.instances->All(); }
    std::span<const Matrix4> PropertyBuffer(std::string_view name) const;
    const Bounds& GetBounds() const { return _bounds; }

    bool renderMask = true;  ///< it goes into command buffers

private:
    DrawCommand _draw;
    std::map<std::string, std::vector<Matrix4>, std::less<>> _propertyBuffers;
    Bounds _bounds;
    bool _useCullingDistance;
    float _cullingDistance;
};

}  // namespace velkor
