/*
 * Sorts instances into calls by cell of space, mesh, material and shadow mode, so that each call
 * is one batch with compact bounds for culling. The order is Reset, then AddInstance for each
 * piece, then Apply, which copies the calls into the flat list that all drawing reads. Between
 * Reset and Apply there is nothing to draw and no static shadow.
 */
#include "graphics/sockets/socket_render_stack.h"

#include <algorithm>
#include <utility>

#include "engine/scene/world.h"
#include "graphics/command_buffer_service.h"

namespace velkor {

void SocketRenderStack::Reset(Vector3 partitionSize, Vector3 partitionOffset) {
    _partitionOfCell.clear();
    _callOfKey.clear();
    _partitions.clear();
    _instancedCallStack.clear();
    _sectionSize = partitionSize;
    _sectionOffset = partitionOffset;
    Destroy();
}

void SocketRenderStack::AddInstance(const ArtObject& art, const Matrix4& baseTransform,
                                    std::span<const BezierShaderProperty> properties) {
    if (!art.mesh || !art.material) return;
    const Vector3 place = baseTransform.MultiplyPoint(art.mesh->LocalBounds().Center()) - _sectionOffset;
    // Rounding centres the cells on multiples of the size: with a size of 10, an x of 14 gives 1.4
    // and so cell 1, which covers about 5 to 15. No component of the size may be zero.
    const Cell cell{RoundToInt(place.x / _sectionSize.x), RoundToInt(place.y / _sectionSize.y),
                    RoundToInt(place.z / _sectionSize.z)};
    // The current size is the index that a new partition is about to take. Indices are stored,
    // since growing vectors move their elements.
    const auto [partition, isNewCell] = _partitionOfCell.try_emplace(cell, _partitions.size());
    if (isNewCell) _partitions.emplace_back();

    std::vector<SocketRenderCall>& calls = _partitions[partition->second];
    const auto [call, isNewCall] =
        _callOfKey.try_emplace({cell, art.mesh.get(), art.material.get(), art.castsShadows}, calls.size());
    if (isNewCall) calls.emplace_back(art);
    calls[call->second].AddInstance(baseTransform, properties);
}

void SocketRenderStack::Apply() {
    // Leaving first keeps a repeated Apply from registering twice.
    Destroy();
    _instancedCallStack.clear();
    for (const auto& calls : _partitions) {
        for (const SocketRenderCall& call : calls) _instancedCallStack.emplace_back(call).Trim();
    }
    _shadows = &Service<CommandBufferService>();
    // The service calls back through this pointer, so the stack must unregister before it dies,
    // with the same tag and event.
    _shadows->Register(StaticShadowsTag, {},
                       CommandBufferEvent::Of<&SocketRenderStack::PopulateBufferInService>(this), {});
}

void SocketRenderStack::Destroy() {
    if (!_shadows) return;
    std::exchange(_shadows, nullptr)
        ->Unregister(StaticShadowsTag, {},
                     CommandBufferEvent::Of<&SocketRenderStack::PopulateBufferInService>(this), {});
}

void SocketRenderStack::Draw(const Frustum* frustum, float cameraFar, const DrawSettings& settings) const {
    // Draw ignores renderMask; each call tests its own bounds against the frustum.
    for (const SocketRenderCall& call : _instancedCallStack) call.Draw(frustum, cameraFar, settings);
}

void SocketRenderStack::Cull(const Matrix4& cullingMatrix, bool keepAll) {
    const Frustum frustum = Frustum::Of(cullingMatrix);
    // The masks last until the next Cull, so whoever records must cull first, even if only to keep
    // all.
    for (SocketRenderCall& call : _instancedCallStack)
        call.renderMask = keepAll || frustum.Touches(call.GetBounds());
}

void SocketRenderStack::PopulateCommandBuffer(const Matrix4& cullingMatrix, CommandBuffer& commands,
                                              ShaderPass pass, bool keepAll) {
    Cull(cullingMatrix, keepAll);
    for (const SocketRenderCall& call : _instancedCallStack) call.InsertIntoCommandBuffer(commands, pass);
}

void SocketRenderStack::PopulateBufferInService(std::string_view,
                                                const std::shared_ptr<CommandBuffer>& buffer) {
    // The matrix has no influence here: keepAll sets every mask, so calls hidden by an earlier
    // cull still cast shadows.
    PopulateCommandBuffer({}, *buffer, ShaderPass::ShadowCaster, true);
}

}  // namespace velkor
