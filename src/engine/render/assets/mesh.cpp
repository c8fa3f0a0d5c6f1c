/*
 * Builds geometry and keeps a mesh's version and bounds in step with it. Changes to a mesh go
 * through `Edit`, which drops the cached bounds; `LocalBounds` works them out when next asked.
 */
#include "engine/render/assets/mesh.h"

#include <algorithm>
#include <cstring>

namespace velkor {

void Geometry::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Two triangles that share the edge from a to c: after 4 earlier vertices, 4 5 6 and 4 6 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    submeshes.clear();
}

// Bytes are compared, so 0 and -0 differ. The assertion rules out padding, whose bytes could
// differ between equal vertices.
bool Geometry::IsSameAs(const Geometry& other) const {
    static_assert(sizeof(Vertex) == 16 * sizeof(float), "a vertex is compared as its bytes");
    const auto sameRange = [](const IndexRange& a, const IndexRange& b) {
        return a.first == b.first && a.count == b.count;
    };
    return vertices.size() == other.vertices.size() && indices == other.indices &&
           std::ranges::equal(submeshes, other.submeshes, sameRange) &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

void Mesh::Replace(Geometry& geometry) {
    if (geometry.IsSameAs(_geometry)) return;
    std::swap(Edit(), geometry);
}

Geometry& Mesh::Edit() {
    MarkChanged();
    // Bounds asked for between this call and a later write through the same reference would be out
    // of date, so call `Edit` again before such a write.
    _bounds.reset();
    return _geometry;
}

const Bounds& Mesh::LocalBounds() const {
    if (!_bounds) {
        _bounds.emplace();
        for (const Vertex& vertex : _geometry.vertices) _bounds->Include(vertex.position);
    }
    return *_bounds;
}

IndexRange Mesh::Submesh(std::size_t index) const {
    if (_geometry.submeshes.empty()) return {0, static_cast<std::uint32_t>(_geometry.indices.size())};
    return _geometry.submeshes[std::min(index, _geometry.submeshes.size() - 1)];
}

}  // namespace velkor
