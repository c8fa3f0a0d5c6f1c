#pragma once

#include <map>
#include <tuple>

#include "graphics/sockets/socket_render_call.h"

namespace velkor {

class CommandBufferService;

/// Gathers instances of track art into one call for each cell of space, mesh, material and shadow mode.
class SocketRenderStack {
public:
    SocketRenderStack() = default;
    SocketRenderStack(const SocketRenderStack&) = delete;
    ~SocketRenderStack() { Destroy(); }

    /// Drops every call and starts to build anew, with cells of this size and origin.
    void Reset(Vector3 partitionSize, Vector3 partitionOffset);
    /// Art without a mesh or a material is skipped. A call keeps the cull distance of its first instance.
    void AddInstance(const ArtObject& art, const Matrix4& baseTransform,
                     std::span<const BezierShaderProperty> properties);
    /// Freezes the calls and adds them to the static shadows.
    void Apply();
    /// Leaves the static shadows; it can still be drawn.
    void Destroy();

    void Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const;
    /// Masks the calls that the matrix does not see, unless `keepAll`.
    void Cull(const Matrix4& cullingMatrix, bool keepAll);
    void PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands, ShaderPass pass,
                               bool keepAll);

    std::span<const SocketRenderCall> Calls() const { return _instancedCallStack; }

private:
    using Cell = std::array<int, 3>;
    using Key = std::tuple<Cell, const Mesh*, const Material*, ShadowMode>;

    void PopulateBufferInService(std::string_view tag, const std::shared_ptr<CommandBuffer>& buffer);

    std::map<Cell, std::size_t> _partitionOfCell;
    std::map<Key, std::size_t> _callOfKey;                   ///< within its partition
    std::vector<std::vector<SocketRenderCall>> _partitions;  ///< under construction, oldest first
    std::vector<SocketRenderCall> _instancedCallStack;
    Vector3 _sectionSize = Vector3::One;
    Vector3 _sectionOffset;
    CommandBufferService* _shadows = nullptr;  ///< while it is registered there
};

}  // namespace velkor
