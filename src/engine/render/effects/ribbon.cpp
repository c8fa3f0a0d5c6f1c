/*
 * Each point adds two vertices, and two triangles tie them to the pair before.
 */
#include "engine/render/effects/ribbon.h"

namespace velkor {

void Ribbon::LineTo(Vector3 point, Vector3 halfWidth, float u, Color color) {
    const auto next = static_cast<std::uint32_t>(_geometry.vertices.size());
    _geometry.vertices.push_back({point - halfWidth, Vector3::Up, {u, 0.0f}, color});
    _geometry.vertices.push_back({point + halfWidth, Vector3::Up, {u, 1.0f}, color});
    // The previous pair sits at `next - 2` and `next - 1`. With `next` at 2, the triangles are 0,
    // 2, 3 and 0, 3, 1.
    if (_isJoined)
        _geometry.indices.insert(_geometry.indices.end(),
                                 {next - 2, next, next + 1, next - 2, next + 1, next - 1});
    _isJoined = true;
}

}  // namespace velkor
