/*
 * Gathers faces into one vertex and index list and turns it into a mesh. The transform, colour,
 * extra values and shading are state that applies to what is added after they are set. Box goes
 * through Quad, and Beam, Cylinder, Ellipsoid and Lathe through Loft, and all of them end in
 * AddFace, which transforms the corners and writes the triangles. Build works on a copy, so a
 * builder can go on growing after it.
 */
#include "art/kit/mesh_builder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velkor {
namespace {

/// Along the normal, and as long as twice the area.
Vector3 AreaVector(std::span<const Vector3> corners) {
    // Sums the cross products of a fan from the first corner. A unit square gives two of length 1,
    // so 2 in all; fewer than three corners give zero.
    Vector3 sum;
    for (std::size_t next = 2; next < corners.size(); ++next) {
        sum += Cross(corners[next - 1] - corners[0], corners[next] - corners[0]);
    }
    return sum;
}

Ring Circle(const Matrix4& frame, float radius, int sides) {
    Ring ring;
    for (int side = 0; side < sides; ++side) {
        // The half step puts flat sides, not corners, on the frame's axes when there are four
        // sides, and Beam relies on this.
        const float angle = 2.0f * Pi * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
        ring.push_back(frame.MultiplyPoint({radius * std::sin(angle), radius * std::cos(angle), 0.0f}));
    }
    return ring;
}

// The order makes a loft's faces point outwards when its rings run as those of Circle do. The last
// point wraps round to the first, which Loft avoids for open rings by asking for one face fewer.
std::array<Vector3, 4> FaceOf(std::span<const Ring> rings, int ring, int point) {
    const std::size_t next = (point + 1) % rings[ring].size();
    return {rings[ring][point], rings[ring + 1][point], rings[ring + 1][next], rings[ring][next]};
}

std::vector<Ring> SmoothNormals(std::span<const Ring> rings, int facesPerRing) {
    const std::size_t points = rings.front().size();
    std::vector<Ring> normals(rings.size(), Ring(points));
    for (int ring = 0; ring + 1 < std::ssize(rings); ++ring) {
        for (int point = 0; point < facesPerRing; ++point) {
            const Vector3 area = AreaVector(FaceOf(rings, ring, point));
            // Each face counts the same whatever its size. The floor keeps a collapsed face from
            // dividing by zero, so it adds nothing. The sums are not unit vectors; AddFace
            // normalizes them.
            const Vector3 normal = area / std::max(area.Length(), 1e-12f);
            for (const int row : {ring, ring + 1}) {
                normals[row][point] += normal;
                normals[row][(point + 1) % points] += normal;
            }
        }
    }
    return normals;
}

}  // namespace

// Sets only the first of the four extra values and keeps the rest, whereas Extra replaces all
// four, the glow included. The later call wins.
MeshBuilder& MeshBuilder::Paint(Color color, float glow) {
    _color = color;
    _extra.x = glow;
    return *this;
}

MeshBuilder& MeshBuilder::Extra(Vector4 extra) {
    _extra = extra;
    return *this;
}

MeshBuilder& MeshBuilder::Shade(Shading shading) {
    _shading = shading;
    return *this;
}

// Replaces the transform rather than adding to it, and the transform must have an inverse. The
// inverse transpose keeps normals perpendicular under uneven scale. A negative determinant, as
// from a scale of (-1, 1, 1), means that the transform turns faces inside out, which AddFace and
// Append undo.
MeshBuilder& MeshBuilder::Place(const Matrix4& transform) {
    _transform = transform;
    _normalTransform = transform.Inverse().Transposed();
    const auto& axes = transform.columns;
    _isMirrored = Dot(Cross(axes[0].Xyz(), axes[1].Xyz()), axes[2].Xyz()) < 0.0f;
    return *this;
}

MeshBuilder& MeshBuilder::Place(Vector3 position, Vector3 degrees, Vector3 scale) {
    return Place(Matrix4::Trs(position, Quaternion::Euler(degrees), scale));
}

// Corners must form a convex outline, since they are cut into a fan from the first one, and their
// order decides which way the face points. Each face gets vertices of its own, so flat faces keep
// hard edges. Without normals, the face's own is used.
void MeshBuilder::AddFace(std::span<const Vector3> corners, std::span<const Vector3> normals,
                          std::span<const Vector2> uvs, Color color) {
    const Vector3 area = AreaVector(corners);
    // Drops faces without area before the division by its length below.
    if (area == Vector3::Zero) return;
    const auto first = static_cast<std::uint32_t>(_geometry.vertices.size());
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        const Vector3 normal = normals.empty() ? area / area.Length() : normals[corner];
        _geometry.vertices.push_back({_transform.MultiplyPoint(corners[corner]),
                                      _normalTransform.MultiplyVector(normal).Normalized(),
                                      uvs.empty() ? Vector2{} : uvs[corner], color, _extra});
    }
    for (std::uint32_t next = 2; next < corners.size(); ++next) {
        // Skips the triangle that vanishes where two corners meet. At the tip of a cone the
        // corners are {a, tip, tip, b}: the first triangle is skipped and (a, tip, b) remains.
        if (corners[next] == corners[next - 1] || corners[next] == corners[0]) continue;
        const std::uint32_t b = first + next - 1, c = first + next;
        _geometry.indices.insert(_geometry.indices.end(), {first, _isMirrored ? c : b, _isMirrored ? b : c});
    }
}

MeshBuilder& MeshBuilder::Polygon(std::span<const Vector3> corners) {
    AddFace(corners, {}, {}, _color);
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c) {
    return Polygon(std::array{a, b, c});
}

MeshBuilder& MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvMin, Vector2 uvMax) {
    AddFace(std::array{a, b, c, d}, {},
            std::array{uvMin, Vector2{uvMax.x, uvMin.y}, uvMax, Vector2{uvMin.x, uvMax.y}}, _color);
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vector3 center, Vector3 size) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            Vector3 out;
            out[axis] = sign;
            // Up must not be parallel to the face's direction or the cross product would be zero,
            // so the top and bottom use Forward. As right is derived from out and up, the same
            // corner order faces outwards on all six sides.
            const Vector3 up = axis == 1 ? Vector3::Forward : Vector3::Up;
            const Vector3 right = Cross(out, up);
            const auto corner = [&](float x, float y) {
                return center + Scale(out + right * x + up * y, size) * 0.5f;
            };
            Quad(corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Beam(Vector3 from, Vector3 to, float thickness) {
    // The four corners lie at 45 degrees, so a thickness of 2 gives a radius of 1.41 and corners 1
    // from each axis: a square bar 2 wide. Its ends are open.
    const float radius = thickness * std::sqrt(0.5f);
    return Cylinder(from, to, radius, radius, 4, false);
}

MeshBuilder& MeshBuilder::Cylinder(Vector3 from, Vector3 to, float fromRadius, float toRadius, int sides,
                                   bool caps) {
    // The two ends must differ, or there is no direction to look along. For a nearly vertical axis
    // Up would be parallel to it, so Back takes its place. A radius of zero makes a cone, whose
    // cap at the tip has no area and is dropped.
    const Vector3 axis = (to - from).Normalized();
    const Quaternion rotation =
        Quaternion::LookRotation(axis, std::abs(axis.y) > 0.99f ? Vector3::Back : Vector3::Up);
    return Loft(std::array{Circle(Matrix4::Trs(from, rotation), fromRadius, sides),
                           Circle(Matrix4::Trs(to, rotation), toRadius, sides)},
                {.capStart = caps, .capEnd = caps});
}

MeshBuilder& MeshBuilder::Ellipsoid(Vector3 center, Vector3 radii, int sides, int bands) {
    std::vector<Vector2> outline{{0.0f, -1.0f}};
    for (int band = 1; band < bands; ++band) {
        const float angle = Pi * static_cast<float>(band) / static_cast<float>(bands);
        outline.push_back({std::sin(angle), -std::cos(angle)});
    }
    outline.push_back({0.0f, 1.0f});
    // Lathes a unit sphere under a scaled transform, so the normal transform also corrects the
    // normals for uneven radii. Place overwrites the caller's transform, hence the copy that is
    // put back at the end. No radius may be zero.
    const Matrix4 outer = _transform;
    return Place(outer * Matrix4::Trs(center, {}, radii)).Lathe(outline, sides).Place(outer);
}

// An outline point is a radius and a height. The outline must climb from bottom to top for the
// faces to point outwards; one that descends turns them inwards.
MeshBuilder& MeshBuilder::Lathe(std::span<const Vector2> outline, int sides, const LoftOptions& options) {
    std::vector<Ring> rings;
    const Quaternion upwards = Quaternion::LookRotation(Vector3::Up, Vector3::Back);
    for (const Vector2 point : outline)
        rings.push_back(Circle(Matrix4::Trs({0.0f, point.y, 0.0f}, upwards), point.x, sides));
    return Loft(rings, options);
}

MeshBuilder& MeshBuilder::Loft(std::span<const Ring> rings, const LoftOptions& options) {
    if (rings.size() < 2 ||
        std::ranges::any_of(rings, [&](const Ring& ring) { return ring.size() != rings[0].size(); })) {
        throw std::invalid_argument("A loft needs two or more rings of equal length");
    }
    // A closed ring of 8 points has 8 faces, and an open one has 7.
    const int faces = static_cast<int>(rings.front().size()) - (options.closed ? 0 : 1);
    const int bands = static_cast<int>(rings.size()) - 1;
    const std::vector<Ring> normals =
        _shading == Shading::Smooth ? SmoothNormals(rings, faces) : std::vector<Ring>{};
    for (int ring = 0; ring < bands; ++ring) {
        for (int point = 0; point < faces; ++point) {
            const auto uv = [&](int across, int along) {
                return Vector2{static_cast<float>(point + across) / faces,
                               static_cast<float>(ring + along) / bands};
            };
            // For flat shading the span passed on is empty, which makes AddFace work out one
            // normal for the face.
            const auto smooth = normals.empty() ? std::array<Vector3, 4>{} : FaceOf(normals, ring, point);
            AddFace(FaceOf(rings, ring, point), std::span(smooth).first(normals.empty() ? 0 : 4),
                    std::array{uv(0, 0), uv(0, 1), uv(1, 1), uv(1, 0)},
                    options.faceColor ? options.faceColor(ring, point) : _color);
        }
    }
    // The first ring's own order faces away from the loft, and the last ring is reversed to face
    // the other way. Caps are flat, take the current colour rather than faceColor, and need convex
    // rings.
    if (options.capStart) Polygon(rings.front());
    if (options.capEnd) Polygon(Ring(rings.back().rbegin(), rings.back().rend()));
    return *this;
}

// Vertices keep their own colours, uvs and extra values; only the transform applies. Submeshes of
// the geometry are not carried over.
MeshBuilder& MeshBuilder::Append(const Geometry& geometry) {
    const auto first = static_cast<std::uint32_t>(_geometry.vertices.size());
    for (Vertex vertex : geometry.vertices) {
        vertex.position = _transform.MultiplyPoint(vertex.position);
        vertex.normal = _normalTransform.MultiplyVector(vertex.normal).Normalized();
        _geometry.vertices.push_back(vertex);
    }
    const std::size_t start = _geometry.indices.size();
    for (const std::uint32_t index : geometry.indices) _geometry.indices.push_back(first + index);
    // Reversing the whole list turns every triangle round: 0 1 2 3 4 5 becomes 5 4 3 2 1 0, so the
    // triangles also change order.
    if (_isMirrored)
        std::reverse(_geometry.indices.begin() + static_cast<std::ptrdiff_t>(start), _geometry.indices.end());
    return *this;
}

// Visits all vertices added so far, already transformed. Normals are not worked out again if
// positions are moved.
MeshBuilder& MeshBuilder::Retouch(const std::function<void(Vertex&)>& change) {
    std::ranges::for_each(_geometry.vertices, change);
    return *this;
}

// Marks where a submesh begins, so it is called before the faces of each one, the first included.
// Indices added before the first mark belong to no submesh.
MeshBuilder& MeshBuilder::NextSubmesh() {
    _submeshStarts.push_back(static_cast<std::uint32_t>(_geometry.indices.size()));
    return *this;
}

MeshPtr MeshBuilder::Build() const {
    Geometry geometry = _geometry;
    for (std::size_t index = 0; index < _submeshStarts.size(); ++index) {
        const bool isLast = index + 1 == _submeshStarts.size();
        // A submesh ends where the next begins. Marks at 0 and 36 in a list of 60 indices give a
        // start of 0 with 36 indices, and a start of 36 with 24.
        const auto end =
            isLast ? static_cast<std::uint32_t>(geometry.indices.size()) : _submeshStarts[index + 1];
        geometry.submeshes.push_back({_submeshStarts[index], end - _submeshStarts[index]});
    }
    return std::make_shared<Mesh>(std::move(geometry));
}

}  // namespace velkor
