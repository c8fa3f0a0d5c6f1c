#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/assets/gpu_asset.h"

namespace velkor {

/// Shaders know the fields as `aPosition`, `aNormal`, `aUv`, `aColor` and `aExtra`.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< sRGB
    Vector4 extra;                        ///< whatever the shader makes of it
};

/// A run of a mesh's indices.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// Triangles whose front faces run clockwise.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<IndexRange> submeshes;  ///< one for each material; none means that all is one

    /// Adds the corners in clockwise order.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Keeps the capacity, so geometry that is rebuilt every frame soon stops allocating.
    void Clear();
    /// The same to the bit.
    bool IsSameAs(const Geometry& other) const;
};

/// Geometry that can be drawn.
class Mesh : public GpuAsset {
public:
    Mesh() = default;
    explicit Mesh(Geometry geometry) : _geometry(std::move(geometry)) {}

    const Geometry& GetGeometry() const { return _geometry; }
    /// What is written shows at the next draw.
    Geometry& Edit();
    /// For geometry that is rebuilt every frame: it takes the mesh's place and gets the old one back, to be
    /// rebuilt next time, unless it is the same, when the mesh keeps its version and so the frame can stay.
    void Replace(Geometry& geometry);

    const Bounds& LocalBounds() const;
    /// An index past the last submesh gives the last.
    IndexRange Submesh(std::size_t index) const;

private:
    Geometry _geometry;
    mutable std::optional<Bounds> _bounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace velkor
