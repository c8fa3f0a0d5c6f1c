#include "engine/physics/collision_mesh.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>
#include <utility>

#include "engine/physics/box_space.h"
#include "engine/physics/ray_footprint.h"

namespace velkor {
namespace {

constexpr float MinCellSize = 4.0f;  // m
constexpr float MaxCellsAcross = 512.0f;
// The finer grid of where rays may hit tells a wheel that a wall is nowhere near.
constexpr float FineCellsInACell = 4.0f;
constexpr float MinFineCellSize = 1.0f;  // m
/// More than the weights' EdgeTolerance, and than rounding adds to it.
constexpr float ReachTolerance = 2e-4f;
constexpr float ReachMargin = 0.01f;  // m, beyond that, for a hit point that rounding moves off its plane
/// Far more than rounding can move the span of a footprint across a row of cells.
constexpr float ScanSlack = 0.01f;  // m
/// A ray whose path keeps this far inside the triangle it hit last, in the ground plane, can hit no other
/// where none of the others reaches in so far.
constexpr float InteriorInset = 0.03f;  // m

/// Lets a ray along a shared edge hit at least one of the two triangles, despite rounding.
constexpr float EdgeTolerance = 1e-4f;
constexpr float BoundsTolerance = 1e-3f;  // m

/// How far a triangle's neighbourhood keeps in from its bounds across the ground.
constexpr float NeighbourhoodInset = 0.01f;  // m

/// A box that touches more triangles than this is pushed out of the first ones.
constexpr std::size_t MaxTouchedTriangles = 32;

Bounds BoundsOf(const Triangle& triangle) {
    Bounds bounds;
    for (const Vector3 corner : triangle.corners) bounds.Include(corner);
    return bounds.Expanded(BoundsTolerance);
}

/// The weights of the second and third corners at a point of the triangle's plane.
Vector2 Barycentric(const Triangle& triangle, Vector3 point) {
    const auto& [a, b, c] = triangle.corners;
    const Vector3 acrossC = Cross(c - a, triangle.normal);
    const Vector3 acrossB = Cross(triangle.normal, b - a);
    return Vector2{Dot(point - a, acrossC), Dot(point - a, acrossB)} / Dot(b - a, acrossC);
}

bool IsInside(Vector2 weights) {
    return weights.x >= -EdgeTolerance && weights.y >= -EdgeTolerance &&
           weights.x + weights.y <= 1.0f + EdgeTolerance;
}

bool Touches(const Sphere& sphere, const Triangle& triangle) {
    const auto edgeTouches = [&](Vector3 from, Vector3 to) {
        const Vector3 nearest =
            Lerp(from, to, Dot(sphere.center - from, to - from) / (to - from).LengthSquared());
        return DistanceSquared(nearest, sphere.center) <= Square(sphere.radius);
    };
    const auto& [a, b, c] = triangle.corners;
    if (std::abs(Dot(sphere.center - a, triangle.normal)) > sphere.radius) return false;
    return edgeTouches(a, b) || edgeTouches(b, c) || edgeTouches(c, a) ||
           IsInside(Barycentric(triangle, sphere.center));
}

/// A cheap test that clears most triangles before they are carried into the box's space.
bool PlaneCuts(const Triangle& triangle, const OrientedBox& box) {
    return std::abs(Dot(box.center - triangle.corners[0], triangle.normal)) < box.Reach(triangle.normal);
}

/// How far the box must move along a direction to leave all the triangles.
float DistanceToClear(Vector3 halfExtents, Vector3 direction, std::span<const Triangle> triangles) {
    float distance = 0.0f;
    for (const Triangle& triangle : triangles) {
        if (const auto passage = BoxSpace::Sweep(halfExtents, direction, Infinity, triangle)) {
            distance = std::max(distance, passage->exit);
        }
    }
    return distance;
}

/// In the box's space. Only directions out of the surface's front are tried: its own normals, which suit a
/// corner of the box in a face, and the box's axes, which suit a ridge of the surface in a side of the box.
Penetration ShortestWayOut(Vector3 halfExtents, std::span<const Triangle> triangles) {
    Penetration best{.distance = Infinity};
    const auto consider = [&](Vector3 direction) {
        if (Dot(direction, best.direction) < -0.99999f) return;
        const float distance = DistanceToClear(halfExtents, direction, triangles);
        if (distance < best.distance) best = {-direction, distance};
    };

    Vector3 front;
    for (const Triangle& triangle : triangles) {
        consider(triangle.normal);
        front += triangle.normal;
    }
    front = front.Normalized();
    for (const Vector3 axis : {Vector3::Right, Vector3::Up, Vector3::Forward}) {
        if (std::abs(Dot(axis, front)) > 0.7f) consider(axis * Sign(Dot(axis, front)));
    }
    return best;
}

}  // namespace

CollisionMesh::CollisionMesh(std::span<const Vector3> positions, std::span<const int> indices,
                             std::span<const Vector2> uvs) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vector3 normal = Cross(positions[b] - positions[a], positions[c] - positions[a]).Normalized();
        if (normal == Vector3::Zero) continue;
        _triangles.push_back({{positions[a], positions[b], positions[c]}, normal});
        if (!uvs.empty()) _uvs.push_back({uvs[a], uvs[b], uvs[c]});
        _triangleBounds.push_back(BoundsOf(_triangles.back()));
        _bounds.Include(_triangleBounds.back());
        const Vector3 acrossC = Cross(positions[c] - positions[a], normal);
        _rayFaces.push_back({.across = {NoTriangle, NoTriangle, NoTriangle},
                             .low = _triangleBounds.back().min.y,
                             .high = _triangleBounds.back().max.y,
                             .corner = positions[a],
                             .normal = normal,
                             .acrossC = acrossC,
                             .acrossB = Cross(normal, positions[b] - positions[a]),
                             .scale = Dot(positions[b] - positions[a], acrossC)});
    }
    if (_triangles.empty()) return;
    BuildGrid();
    MarkRayReach();
    FindNeighbours();
    FindAcross();
}

void CollisionMesh::BuildGrid() {
    const Vector3 size = _bounds.Size();
    _cellsPerMetre = 1.0f / std::max(MinCellSize, std::max(size.x, size.z) / MaxCellsAcross);
    _columns = FloorToInt(size.x * _cellsPerMetre) + 1;
    _rows = FloorToInt(size.z * _cellsPerMetre) + 1;

    const auto forEachEntry = [this](auto take) {
        for (std::uint32_t index = 0; index < _triangles.size(); ++index) {
            const Bounds& bounds = _triangleBounds[index];
            const Cell first = CellAt(bounds.min);
            const Cell last = CellAt(bounds.max);
            for (int row = first.row; row <= last.row; ++row) {
                for (int column = first.column; column <= last.column; ++column) {
                    take(row * _columns + column,
                         Entry{bounds, index, column == first.column, row == first.row});
                }
            }
        }
    };

    _cellStarts.assign(_columns * _rows + 1, 0);
    forEachEntry([&](int cell, const Entry&) { ++_cellStarts[cell + 1]; });
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());

    _entries.resize(_cellStarts.back());
    _cellHeights.assign(_columns * _rows, {Infinity, -Infinity});
    std::vector<std::uint32_t> next = _cellStarts;
    forEachEntry([&](int cell, const Entry& entry) {
        _entries[next[cell]++] = entry;
        auto& [low, high] = _cellHeights[cell];
        low = std::min(low, entry.bounds.min.y);
        high = std::max(high, entry.bounds.max.y);
    });
}

void CollisionMesh::MarkRayReach() {
    _rayReach = OccupancyGrid(_bounds, std::max(1.0f / (_cellsPerMetre * FineCellsInACell), MinFineCellSize));
    // The outermost cells reach far beyond the mesh, but every footprint lies within a little of it, and the
    // tests are exact only for cells of about its size.
    const Bounds within = _bounds.Expanded(1.0f);
    const auto cellBounds = [&](OccupancyGrid::Cell cell) {
        const Bounds bounds = _rayReach.CellBounds(cell);
        return Bounds{Max(bounds.min, within.min), Min(bounds.max, within.max)};
    };
    const Vector3 reach{ReachMargin + ScanSlack, 0.0f, ReachMargin + ScanSlack};
    for (std::uint32_t index = 0; index < _triangles.size(); ++index) {
        const RayFootprint footprint =
            RayFootprint::Of(_triangles[index], _triangleBounds[index], ReachTolerance);
        Bounds around;
        for (int i = 0; i < footprint.count; ++i)
            around.Include(Vector3{footprint.corners[i].x, 0.0f, footprint.corners[i].y});
        const FootprintAxes axes(footprint);
        const int firstRow = _rayReach.CellAt(around.min - reach).row;
        const int lastRow = _rayReach.CellAt(around.max + reach).row;
        for (int row = firstRow; row <= lastRow; ++row) {
            // A cell that the footprint is not apart from overlaps it when grown by the margin, so only the
            // columns that the footprint spans across the row, so grown, are tried: a wall that runs
            // slantwise tries the cells along it rather than all of its bounds'.
            const Bounds band = cellBounds({0, row});
            const auto [from, to] = footprint.Across(band.min.z - reach.z, band.max.z + reach.z);
            if (from > to) continue;
            const int firstColumn = _rayReach.CellAt({from - reach.x, 0.0f, 0.0f}).column;
            const int lastColumn = _rayReach.CellAt({to + reach.x, 0.0f, 0.0f}).column;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const OccupancyGrid::Cell cell{column, row};
                if (!axes.IsApart(cellBounds(cell), ReachMargin)) _rayReach.Mark(cell);
            }
        }
    }
    _rayReach.FindClearances();
}

void CollisionMesh::FindNeighbours() {
    _neighbourStarts.reserve(_triangles.size() + 1);
    _neighbourStarts.push_back(0);
    for (std::uint32_t index = 0; index < _triangles.size(); ++index) {
        // The triangle first, since it is the likeliest hit, and a nearer one is rare.
        // A triangle too thin for a neighbourhood has none, and no ray is ever tried against its neighbours.
        const Bounds neighbourhood = Neighbourhood(index);
        if (neighbourhood.min.x > neighbourhood.max.x || neighbourhood.min.z > neighbourhood.max.z) {
            _neighbourStarts.push_back(static_cast<std::uint32_t>(_neighbours.size()));
            continue;
        }
        _neighbours.push_back(index);
        AnyTriangle(neighbourhood, [&](std::uint32_t neighbour) {
            if (neighbour != index) _neighbours.push_back(neighbour);
            return false;
        });
        _neighbourStarts.push_back(static_cast<std::uint32_t>(_neighbours.size()));
        FindInterior(index);
    }
}

void CollisionMesh::FindAcross() {
    // Edges meet where their corners are the same to the bit, whichever way round they run.
    using Corner = std::array<std::uint32_t, 3>;
    const auto bits = [](Vector3 point) {
        return Corner{std::bit_cast<std::uint32_t>(point.x), std::bit_cast<std::uint32_t>(point.y),
                      std::bit_cast<std::uint32_t>(point.z)};
    };
    struct Edge {
        Corner low, high;
        std::uint32_t triangle = 0;
        int side = 0;
    };
    std::vector<Edge> edges;
    edges.reserve(_triangles.size() * 3);
    for (std::uint32_t index = 0; index < _triangles.size(); ++index) {
        for (int side = 0; side < 3; ++side) {
            const Corner from = bits(_triangles[index].corners[side]);
            const Corner to = bits(_triangles[index].corners[(side + 1) % 3]);
            edges.push_back({std::min(from, to), std::max(from, to), index, side});
        }
    }
    const auto key = [](const Edge& edge) { return std::tie(edge.low, edge.high); };
    std::ranges::sort(edges, [&](const Edge& a, const Edge& b) { return key(a) < key(b); });

    for (std::size_t first = 0; first < edges.size();) {
        std::size_t end = first + 1;
        while (end < edges.size() && key(edges[end]) == key(edges[first])) ++end;
        if (end - first == 2) {
            const Edge& a = edges[first];
            const Edge& b = edges[first + 1];
            _rayFaces[a.triangle].across[a.side] = b.triangle;
            _rayFaces[b.triangle].across[b.side] = a.triangle;
        }
        first = end;
    }
}

void CollisionMesh::FindInterior(std::uint32_t triangle) {
    // Checked a little larger than it is tested, so that rounding in the test cannot matter.
    const auto checked = RayFootprint::Inside(_triangles[triangle],
                                              InteriorInset - ReachMargin);  // and apart by a margin more
    if (!checked) return;
    for (std::uint32_t i = _neighbourStarts[triangle] + 1; i < _neighbourStarts[triangle + 1]; ++i) {
        const std::uint32_t neighbour = _neighbours[i];
        const RayFootprint reach =
            RayFootprint::Of(_triangles[neighbour], _triangleBounds[neighbour], ReachTolerance);
        if (!checked->IsApart(reach, ReachMargin)) return;
    }
    const auto& [a, b, c] = _triangles[triangle].corners;
    _rayFaces[triangle].interior =
        FootprintInterior(RayFootprint{{a.Xz(), b.Xz(), c.Xz()}, 3}, InteriorInset);
}

Bounds CollisionMesh::ClearSpace(const Bounds& path) const {
    constexpr Bounds Everywhere{Vector3::One * -Infinity, Vector3::One * Infinity};
    if (_triangles.empty()) return Everywhere;
    // Beyond the mesh's bounds on one side, the rest of that side is clear.
    for (int axis = 0; axis < 3; ++axis) {
        if (path.min[axis] > _bounds.max[axis]) {
            Bounds beyond = Everywhere;
            beyond.min[axis] = std::nextafter(_bounds.max[axis], Infinity);
            return beyond;
        }
        if (path.max[axis] < _bounds.min[axis]) {
            Bounds beyond = Everywhere;
            beyond.max[axis] = std::nextafter(_bounds.min[axis], -Infinity);
            return beyond;
        }
    }
    // Bounds that hold a NaN stop here.
    if (!_bounds.Intersects(path)) return {};
    return _rayReach.ClearSpace(path);
}

Bounds CollisionMesh::Neighbourhood(std::uint32_t triangle) const {
    const Vector3 inset{NeighbourhoodInset, -NeighbourhoodHeight, NeighbourhoodInset};
    return {_triangleBounds[triangle].min + inset, _triangleBounds[triangle].max - inset};
}

bool CollisionMesh::IsMetBefore(std::uint32_t first, std::uint32_t second, const Bounds& bounds) const {
    // A triangle counts in the first of its cells that the search visits, row by row; a cell lists its
    // triangles in order.
    const Cell start = CellAt(bounds.min);
    const auto order = [&](std::uint32_t triangle) {
        const Cell own = CellAt(_triangleBounds[triangle].min);
        return std::tuple(std::max(own.row, start.row), std::max(own.column, start.column), triangle);
    };
    return order(first) < order(second);
}

CollisionMesh::Cell CollisionMesh::CellAt(Vector3 point) const {
    const Vector3 cells = (point - _bounds.min) * _cellsPerMetre;
    return {static_cast<int>(Clamp(cells.x, 0.0f, _columns - 1)),
            static_cast<int>(Clamp(cells.z, 0.0f, _rows - 1))};
}

template <class Visitor>
bool CollisionMesh::AnyTriangle(const Bounds& bounds, Visitor visit) const {
    // Bounds that hold a NaN stop here too.
    if (_triangles.empty() || !_bounds.Intersects(bounds)) return false;

    const Cell first = CellAt(bounds.min);
    const Cell last = CellAt(bounds.max);
    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) {
            const int cell = row * _columns + column;
            // Most queries of a car's box meet no ground, which lies below it.
            const auto [low, high] = _cellHeights[cell];
            if (bounds.max.y < low || bounds.min.y > high) continue;
            for (std::uint32_t i = _cellStarts[cell]; i < _cellStarts[cell + 1]; ++i) {
                // A triangle that shares several cells with the query counts in the first of them.
                const Entry& entry = _entries[i];
                const bool counts =
                    (entry.isFirstColumn || column == first.column) && (entry.isFirstRow || row == first.row);
                if (counts && entry.bounds.Intersects(bounds) && visit(entry.triangle)) return true;
            }
        }
    }
    return false;
}

std::optional<CastHit> CollisionMesh::Raycast(const Ray& ray, float maxDistance,
                                              std::optional<std::uint32_t> nearTriangle) const {
    const Vector3 end = ray.PointAt(std::min(maxDistance, std::numeric_limits<float>::max()));
    return Raycast(ray, maxDistance, {Min(ray.origin, end), Max(ray.origin, end)}, nearTriangle);
}

std::optional<CastHit> CollisionMesh::RaycastAround(const Ray& ray, float maxDistance, const Bounds& path,
                                                    std::optional<std::uint32_t> nearTriangle,
                                                    std::uint32_t at, Uv uv) const {
    // The nearest hit so far.
    bool found = false;
    std::uint32_t nearest = 0;
    float nearestDistance = 0.0f;
    Vector3 nearestPoint;
    Vector2 nearestWeights;
    // Of equally near hits, the one that the search meets first: in its own order, the earlier.
    const auto consider = [&](std::uint32_t index, bool inSearchOrder) {
        const RayFace& face = _rayFaces[index];
        const float approach = -Dot(ray.direction, face.normal);
        const float height = Dot(ray.origin - face.corner, face.normal);
        if (approach <= 0.0f || height < 0.0f || height > approach * maxDistance) return;

        const float distance = height / approach;
        if (found && (distance > nearestDistance || (distance == nearestDistance && inSearchOrder))) return;
        const Vector3 point = ray.PointAt(distance);
        const Vector2 weights = face.Weights(point);
        if (!IsInside(weights)) return;
        if (found && distance == nearestDistance && !IsMetBefore(index, nearest, path)) return;
        found = true;
        nearest = index;
        nearestDistance = distance;
        nearestPoint = point;
        nearestWeights = weights;
    };
    const auto result = [&]() -> std::optional<CastHit> {
        if (!found) return std::nullopt;
        CastHit hit{.point = nearestPoint,
                    .normal = _rayFaces[nearest].normal,
                    .distance = nearestDistance,
                    .triangle = nearest};
        if (uv == Uv::Wanted && !_uvs.empty()) {
            const auto& [a, b, c] = _uvs[nearest];
            hit.uv = a + (b - a) * nearestWeights.x + (c - a) * nearestWeights.y;
        }
        return hit;
    };

    if (nearTriangle && *nearTriangle < _rayFaces.size()) {
        // Every triangle that the path's bounds meet is then a neighbour, and the search would try those
        // alone.
        if (!Neighbourhood(at).Contains(path)) at = *nearTriangle;
        if (Neighbourhood(at).Contains(path)) {
            const auto first = _neighbours.begin() + _neighbourStarts[at];
            const auto last = _neighbours.begin() + _neighbourStarts[at + 1];
            for (auto neighbour = first; neighbour != last; ++neighbour) {
                if (!_triangleBounds[*neighbour].Intersects(path)) continue;
                consider(*neighbour, false);
            }
            return result();
        }
    }
    AnyTriangle(path, [&](std::uint32_t index) {
        consider(index, true);
        return false;
    });
    return result();
}

std::optional<CastHit> CollisionMesh::BoxCast(const OrientedBox& box, Vector3 direction,
                                              float maxDistance) const {
    maxDistance = std::min(maxDistance, std::numeric_limits<float>::max());
    Bounds path = box.GetBounds();
    path.Include(box.Moved(direction * maxDistance).GetBounds());

    const Vector3 localDirection = box.ToLocalDirection(direction);
    std::optional<BoxSpace::Passage> first;
    AnyTriangle(path, [&](std::uint32_t index) {
        const auto passage =
            BoxSpace::Sweep(box.halfExtents, localDirection, first ? first->enter : maxDistance,
                            BoxSpace::ToLocal(box, _triangles[index]));
        if (passage) first = passage;
        return first && first->enter < 0.0f;
    });
    if (!first) return std::nullopt;
    if (first->enter < 0.0f) return CastHit{.normal = -direction};

    const OrientedBox arrived = box.Moved(direction * first->enter);
    BoxSpace::ContactPatch patch(box.halfExtents);
    AnyTriangle(arrived.GetBounds().Expanded(2.0f * BoxSpace::ContactPatch::Skin), [&](std::uint32_t index) {
        patch.Add(BoxSpace::ToLocal(arrived, _triangles[index]));
        return false;
    });
    return CastHit{nullptr, arrived.ToWorldPoint(patch.Middle()),
                   box.ToWorldDirection(first->normal / first->normal.Length()), first->enter};
}

bool CollisionMesh::Overlaps(const OrientedBox& box, const Bounds& bounds) const {
    return AnyTriangle(bounds, [&](std::uint32_t index) {
        const Triangle& triangle = _triangles[index];
        return PlaneCuts(triangle, box) &&
               BoxSpace::Overlaps(box.halfExtents, BoxSpace::ToLocal(box, triangle));
    });
}

bool CollisionMesh::PlanesClear(const OrientedBox& box, const Bounds& bounds) const {
    return !AnyTriangle(bounds, [&](std::uint32_t index) { return PlaneCuts(_triangles[index], box); });
}

bool CollisionMesh::Overlaps(const Sphere& sphere) const {
    return AnyTriangle(sphere.GetBounds(),
                       [&](std::uint32_t index) { return Touches(sphere, _triangles[index]); });
}

std::optional<Penetration> CollisionMesh::ComputePenetration(const OrientedBox& box) const {
    // Most boxes touch nothing, and are spared the clearing of the buffer below.
    if (!Overlaps(box)) return std::nullopt;

    std::array<Triangle, MaxTouchedTriangles> touched;
    std::size_t count = 0;
    AnyTriangle(box.GetBounds(), [&](std::uint32_t index) {
        touched[count] = BoxSpace::ToLocal(box, _triangles[index]);
        if (BoxSpace::Overlaps(box.halfExtents, touched[count])) ++count;
        return count == touched.size();
    });

    const Penetration local = ShortestWayOut(box.halfExtents, std::span(touched).first(count));
    if (local.distance == 0.0f || local.distance == Infinity) return std::nullopt;
    return Penetration{box.ToWorldDirection(local.direction), local.distance};
}

}  // namespace velkor
