/*
 * Makes the curved surfaces of a car's right half and the final meshes. Skin lofts rings of points
 * into a surface, Project looks up the triangles of such a hull in a flat view and bends an inlay
 * over them, and Welded turns finished geometry into a mesh with shared vertices. Nothing is kept
 * between calls; each of them returns new geometry.
 */
#include "art/cars/car_surfaces.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace velkor::car_surfaces {
namespace {

constexpr float InlayLift = 0.007f;  // m for each layer
constexpr float InlayCell = 0.06f;   // m

using Triangle = std::array<Vertex, 3>;

/// The place in the view, and as z the nearness to the viewer.
Vector3 Seen(Elevation elevation, Vector3 point) {
    // A larger z means nearer to the viewer in each view, which NearestAt relies on; that is why
    // Rear negates it. x is not flipped for Front, and Project makes up for that. Flank looks from
    // the right, the half that is built.
    switch (elevation) {
        case Elevation::Front: return point;
        case Elevation::Rear: return {point.x, point.y, -point.z};
        case Elevation::Top: return {point.x, point.z, point.y};
        case Elevation::Flank: return {point.z, point.y, point.x};
    }
    return point;
}

std::vector<Triangle> TrianglesUnder(const Geometry& hull, Elevation elevation, const Inlay& inlay) {
    // A coarse filter: it allows the full size on either side of the centre, twice what the inlay
    // covers. An inlay 0.4 m wide reaches 0.2 m but keeps triangles within 0.4 m.
    const Vector2 reach = inlay.size + Vector2{0.0f, std::abs(inlay.rise) * inlay.size.x};
    std::vector<Triangle> found;
    for (std::size_t first = 0; first < hull.indices.size(); first += 3) {
        Triangle triangle;
        Vector2 low{Infinity, Infinity}, high = -low;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            triangle[corner] = hull.vertices[hull.indices[first + corner]];
            const Vector2 offset = Seen(elevation, triangle[corner].position).Xy() - inlay.center;
            low = Min(low, offset);
            high = Max(high, offset);
        }
        if (low.x <= reach.x && low.y <= reach.y && high.x >= -reach.x && high.y >= -reach.y)
            found.push_back(triangle);
    }
    return found;
}

std::optional<Vertex> NearestAt(std::span<const Triangle> triangles, Elevation elevation, Vector2 place) {
    constexpr float Slack = 1e-4f;
    std::optional<Vertex> nearest;
    for (const auto& [a, b, c] : triangles) {
        const Vector2 origin = Seen(elevation, a.position).Xy();
        const Vector2 toB = Seen(elevation, b.position).Xy() - origin,
                      toC = Seen(elevation, c.position).Xy() - origin;
        // The area is signed, but the sign cancels in u and v, so the winding does not matter.
        // Triangles seen edge-on have almost no area and are skipped before the division.
        const float area = Cross(toB, toC);
        if (std::abs(area) < 1e-7f) continue;
        const float u = Cross(place - origin, toC) / area, v = Cross(toB, place - origin) / area;
        if (u < -Slack || v < -Slack || u + v > 1.0f + Slack) continue;

        const Vertex hit{a.position * (1.0f - u - v) + b.position * u + c.position * v,
                         (a.normal * (1.0f - u - v) + b.normal * u + c.normal * v).Normalized()};
        if (!nearest || Seen(elevation, hit.position).z > Seen(elevation, nearest->position).z) nearest = hit;
    }
    return nearest;
}

/// A point of the inlay, from -1 to 1 each way.
Vector2 PlaceIn(const Inlay& inlay, float across, float up) {
    // The outline is a superellipse: at 0.6 across, squareness 2 gives a height of 0.8, as in an
    // ellipse, and 12 gives more than 0.99, almost a box. At the ends the height is 0, so the
    // column closes to a point. The max keeps pow from a negative base if rounding takes across
    // past 1.
    const float height = std::pow(std::max(1.0f - std::pow(std::abs(across), inlay.squareness), 0.0f),
                                  1.0f / inlay.squareness);
    const float x = across * inlay.size.x * 0.5f;
    return inlay.center + Vector2{x, up * height * inlay.size.y * 0.5f + x * inlay.rise};
}

}  // namespace

// Needs at least one ring, and equally many points in each. The order sets which way the faces
// turn: rings from tail to nose, with points from the middle outwards, face up and out.
Geometry Skin(std::span<const Ring> rings, const FinishAt& finishAt) {
    const int bands = static_cast<int>(rings.size()) - 1, faces = static_cast<int>(rings.front().size()) - 1;
    // Weighted by area, so that the slivers beside a wheel arch do not dent the shading.
    std::vector<Ring> normals(rings.size(), Ring(faces + 1));
    for (int ring = 0; ring < bands; ++ring) {
        for (int point = 0; point < faces; ++point) {
            // The cross product of the diagonals is twice the quad's area along its normal, so a
            // collapsed quad adds nothing. Dropping x for points in the middle keeps their normals
            // in the mirror plane, and no seam shows there.
            const Vector3 area = Cross(rings[ring + 1][point + 1] - rings[ring][point],
                                       rings[ring][point + 1] - rings[ring + 1][point]);
            for (const int row : {ring, ring + 1}) {
                for (const int column : {point, point + 1})
                    normals[row][column] += std::abs(rings[row][column].x) < 1e-4f ? area.WithX(0.0f) : area;
            }
        }
    }

    Geometry skin;
    for (int ring = 0; ring < bands; ++ring) {
        for (int point = 0; point < faces; ++point) {
            const Finish finish = finishAt(ring, point);
            const auto vertex = [&](int row, int column) {
                const Vector3 normal = normals[row][column];
                return Vertex{rings[row][column],
                              normal / std::max(normal.Length(), 1e-12f),
                              {},
                              finish.color,
                              finish.Packed()};
            };
            skin.AddQuad(vertex(ring, point), vertex(ring + 1, point), vertex(ring + 1, point + 1),
                         vertex(ring, point + 1));
        }
    }
    return skin;
}

Geometry Project(const Geometry& hull, Elevation elevation, const Inlay& inlay, const Finish& finish) {
    constexpr int Retreats = 12;
    const std::vector<Triangle> triangles = TrianglesUnder(hull, elevation, inlay);
    // A centred inlay is made only from its middle to the right, because the mirrored half brings
    // the rest. Half the width then needs half the columns.
    const bool isCentered = elevation != Elevation::Flank && inlay.center.x == 0.0f;
    const int columns = std::max(CeilToInt(inlay.size.x / InlayCell * (isCentered ? 0.5f : 1.0f)), 7);
    const int rows = std::max(CeilToInt(inlay.size.y / InlayCell), 1);

    const auto vertex = [&](int column, int row) {
        // The columns crowd towards the ends, where the outline turns.
        const float angle = Lerp(isCentered ? 0.0f : -90.0f, 90.0f, static_cast<float>(column) / columns);
        const Vector2 place =
            PlaceIn(inlay, std::sin(angle * DegToRad), 2.0f * static_cast<float>(row) / rows - 1.0f);
        // What overhangs the hull is drawn in.
        std::optional<Vertex> hit;
        // Each step goes a twelfth of the way to the centre and the last tries the centre itself,
        // so the exception means that even the centre misses the hull.
        for (int step = 0; !hit && step <= Retreats; ++step)
            hit = NearestAt(triangles, elevation,
                            Lerp(place, inlay.center, static_cast<float>(step) / Retreats));
        if (!hit) throw std::invalid_argument("An inlay lies off the car's body");
        return Vertex{hit->position + hit->normal * (InlayLift * static_cast<float>(inlay.layer + 1)),
                      hit->normal,
                      {},
                      finish.color,
                      finish.Packed()};
    };

    std::vector<std::vector<Vertex>> grid(columns + 1);
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) grid[column].push_back(vertex(column, row));
    }
    // Seen from the front, x runs to the viewer's left, so the columns are turned round to keep
    // the faces outwards.
    if (elevation == Elevation::Front) std::ranges::reverse(grid);

    Geometry patch;
    for (int column = 0; column < columns; ++column) {
        const auto &left = grid[column], &right = grid[column + 1];
        for (int row = 0; row < rows; ++row)
            patch.AddQuad(left[row + 1], right[row + 1], right[row], left[row]);
    }
    return patch;
}

MeshPtr Welded(const Geometry& geometry) {
    std::vector<Vertex> vertices = geometry.vertices;
    // Vertices are compared byte for byte, so a differing uv would keep them apart. Those with
    // another normal or finish stay separate, which preserves hard edges and borders of colour.
    for (Vertex& vertex : vertices) vertex.uv = {};

    Geometry welded;
    // The keys are views into vertices, which must not grow or move while the map is in use.
    std::unordered_map<std::string_view, std::uint32_t> known;
    for (const std::uint32_t index : geometry.indices) {
        const std::string_view bytes(reinterpret_cast<const char*>(&vertices[index]), sizeof(Vertex));
        const auto [entry, isNew] =
            known.try_emplace(bytes, static_cast<std::uint32_t>(welded.vertices.size()));
        if (isNew) welded.vertices.push_back(vertices[index]);
        welded.indices.push_back(entry->second);
    }
    return std::make_shared<Mesh>(std::move(welded));
}

}  // namespace velkor::car_surfaces
