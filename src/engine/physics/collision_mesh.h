#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/occupancy_grid.h"
#include "engine/physics/ray_footprint.h"

namespace velkor {

/// Triangles sorted into a grid over the ground plane, which suits wide, flat scenery and short queries.
/// It never changes, so any number of colliders can share one. The queries are those of Collider.
class CollisionMesh {
public:
    /// Three indices to a triangle. The texture coordinates may be empty.
    CollisionMesh(std::span<const Vector3> positions, std::span<const int> indices,
                  std::span<const Vector2> uvs = {});

    const Bounds& GetBounds() const { return _bounds; }

    /// With `nearTriangle`, a triangle that a ray from close by hit before, a short ray is tried against that
    /// triangle's neighbours alone when they are all that it can meet; the hit is the whole search's.
    std::optional<CastHit> Raycast(const Ray& ray, float maxDistance,
                                   std::optional<std::uint32_t> nearTriangle = {}) const;
    /// The same, for a caller that has the bounds of the ray's path to `maxDistance` at hand; without the
    /// texture coordinates when they are unwanted.
    std::optional<CastHit> Raycast(const Ray& ray, float maxDistance, const Bounds& path,
                                   std::optional<std::uint32_t> nearTriangle, Uv uv = Uv::Wanted) const;
    /// A box round `path` in which no query can meet this mesh, unbounded up and down, and as wide as a few
    /// metres of empty ground allow; empty when something may be in the path.
    Bounds ClearSpace(const Bounds& path) const;
    std::optional<CastHit> BoxCast(const OrientedBox& box, Vector3 direction, float maxDistance) const;
    bool Overlaps(const OrientedBox& box) const { return Overlaps(box, box.GetBounds()); }
    /// The same, for a caller that has the box's bounds at hand.
    bool Overlaps(const OrientedBox& box, const Bounds& bounds) const;
    bool Overlaps(const Sphere& sphere) const;
    /// Whether the plane of every triangle whose bounds meet these passes clear of the box: then the box
    /// overlaps nothing of the mesh, and nor does any box inside it by more than rounding.
    bool PlanesClear(const OrientedBox& box, const Bounds& bounds) const;
    std::optional<Penetration> ComputePenetration(const OrientedBox& box) const;

private:
    struct Cell {
        int column = 0;
        int row = 0;
    };

    /// All that a ray reads of a triangle, worked out once and kept in two cache lines: a ray from over the
    /// triangle that it hit last reads the first to tell whether its path keeps inside, or which triangle to
    /// walk on to, and the second for the hit.
    struct alignas(64) RayFace {
        /// Where a ray can meet the triangle alone of all its neighbours, if anywhere.
        FootprintInterior interior;
        /// The triangle beyond each edge, from the corner of the same number to the next; NoTriangle where
        /// no other triangle or more than one shares the edge.
        std::array<std::uint32_t, 3> across{};
        float low = 0.0f;  ///< the least height of its bounds
        float high = 0.0f;
        alignas(64) Vector3 corner;  ///< the first
        Vector3 normal;
        /// The two vectors across it that give the weights of its corners at a point.
        Vector3 acrossC;
        Vector3 acrossB;
        float scale = 0.0f;  ///< of the weights

        /// The weights of the second and third corners at a point of its plane.
        Vector2 Weights(Vector3 point) const {
            return Vector2{Dot(point - corner, acrossC), Dot(point - corner, acrossB)} / scale;
        }
    };
    static_assert(sizeof(RayFace) == 128);

    // A triangle's neighbourhood is the column over it and under it, kept clear of the triangles that only
    // touch its edges: a wheel's ray from over the middle of the triangle it stood on meets no others.
    static constexpr float NeighbourhoodHeight = 1.0f;  // m above and below the triangle
    /// How many triangles a wheel's ray walks across from the one it hit last before it searches round it.
    static constexpr int MaxWalk = 4;
    static constexpr std::uint32_t NoTriangle = ~0u;

    /// A triangle's place in one cell.
    struct Entry {
        Bounds bounds;
        std::uint32_t triangle = 0;
        bool isFirstColumn = false;
        bool isFirstRow = false;
    };

    /// The search of a ray that its walk from `nearTriangle` did not answer, having reached `at`; without a
    /// near triangle, the full search.
    std::optional<CastHit> RaycastAround(const Ray& ray, float maxDistance, const Bounds& path,
                                         std::optional<std::uint32_t> nearTriangle, std::uint32_t at,
                                         Uv uv) const;
    void BuildGrid();
    /// Marks the cells in which a ray may hit each triangle.
    void MarkRayReach();
    void FindNeighbours();
    /// Which triangle lies beyond each edge of each, where exactly two share it.
    void FindAcross();
    /// Where a ray can meet the triangle alone of all its neighbours, if anywhere.
    void FindInterior(std::uint32_t triangle);
    Cell CellAt(Vector3 point) const;
    /// The space round a triangle whose every triangle is among its neighbours.
    Bounds Neighbourhood(std::uint32_t triangle) const;
    /// Whether the search of these bounds would meet the first triangle before the second.
    bool IsMetBefore(std::uint32_t first, std::uint32_t second, const Bounds& bounds) const;
    /// Calls `visit(index)` once for each triangle whose bounds meet these, until it returns true.
    template <class Visitor>
    bool AnyTriangle(const Bounds& bounds, Visitor visit) const;

    std::vector<Triangle> _triangles;
    std::vector<RayFace> _rayFaces;  ///< the same triangles
    std::vector<std::array<Vector2, 3>> _uvs;
    std::vector<Bounds> _triangleBounds;  ///< a little larger than the triangles
    Bounds _bounds;
    float _cellsPerMetre = 1.0f;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint32_t> _cellStarts;  ///< into _entries, with one more to end the last cell
    std::vector<Entry> _entries;
    /// Of each cell, the lowest and highest that its entries reach; the other way round for none.
    std::vector<std::array<float, 2>> _cellHeights;
    OccupancyGrid _rayReach;
    std::vector<std::uint32_t> _neighbourStarts;  ///< into _neighbours, with one more to end the last list
    std::vector<std::uint32_t> _neighbours;       ///< each triangle's, itself among them
};

// Here, so that a wheel's cast, which mostly ends on the walk, is made in its caller.
[[gnu::always_inline]] inline std::optional<CastHit> CollisionMesh::Raycast(
    const Ray& ray, float maxDistance, const Bounds& path, std::optional<std::uint32_t> nearTriangle,
    Uv uv) const {
    if (!nearTriangle || *nearTriangle >= _rayFaces.size())
        return RaycastAround(ray, maxDistance, path, nearTriangle, 0, uv);
    // A path that keeps to the interior of a triangle, and to its neighbourhood, can meet that triangle
    // alone. A wheel is mostly over the one that it stood on, or a step or two across its edges.
    std::uint32_t at = *nearTriangle;
    std::uint32_t before = NoTriangle;
    const Vector2 middle = FootprintInterior::Middle(path);
    const Vector2 half = FootprintInterior::HalfSize(path);
    for (int step = 0; step <= MaxWalk; ++step) {
        const RayFace& face = _rayFaces[at];
        const int edge = face.interior.EdgeBeyond(middle, half);
        if (edge < 0) {
            // The interior keeps centimetres inside the triangle's bounds across the ground, far more than
            // rounding moves it, so there the path lies in its neighbourhood and meets its bounds: only their
            // heights are left to tell.
            if (!(face.low - NeighbourhoodHeight <= path.min.y &&
                  face.high + NeighbourhoodHeight >= path.max.y))
                break;
            if (!(face.low <= path.max.y && face.high >= path.min.y)) return std::nullopt;
            const float approach = -Dot(ray.direction, face.normal);
            const float height = Dot(ray.origin - face.corner, face.normal);
            if (approach <= 0.0f || height < 0.0f || height > approach * maxDistance) return std::nullopt;
            // The plane's hit lies inside the triangle by centimetres too, far more than rounding moves its
            // weights by: they are needed only for the texture coordinates.
            const float distance = height / approach;
            CastHit hit{
                .point = ray.PointAt(distance), .normal = face.normal, .distance = distance, .triangle = at};
            if (uv == Uv::Wanted && !_uvs.empty()) {
                const Vector2 weights = face.Weights(hit.point);
                const auto& [a, b, c] = _uvs[at];
                hit.uv = a + (b - a) * weights.x + (c - a) * weights.y;
            }
            return hit;
        }
        // A path over an edge lies in neither triangle's interior.
        if (edge > 2 || face.across[edge] == NoTriangle || face.across[edge] == before) break;
        before = std::exchange(at, face.across[edge]);
    }
    return RaycastAround(ray, maxDistance, path, nearTriangle, at, uv);
}

}  // namespace velkor
