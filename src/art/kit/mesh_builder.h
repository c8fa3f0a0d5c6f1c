#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/assets/mesh.h"

namespace velkor {

enum class Shading { Flat, Smooth };

/// One cross-section of a loft. Seen along the loft, its points run clockwise.
using Ring = std::vector<Vector3>;

struct LoftOptions {
    bool closed = true;  ///< each ring's last point joins its first
    bool capStart = false;
    bool capEnd = false;
    /// The colour of the face after a ring and one of its points; without it, the brush's.
    std::function<Color(int ring, int point)> faceColor;
};

/// Builds a mesh from simple solids. Each is painted, shaded and placed as the builder was last told.
///
///     MeshBuilder tree;
///     tree.Paint(bark).Cylinder({}, {0, 2, 0}, 0.3f, 0.2f, 5);
///     tree.Paint(leaves).Cylinder({0, 2, 0}, {0, 7, 0}, 2.0f, 0.0f, 7);
///     return tree.Build();
class MeshBuilder {
public:
    /// What glows by 1 keeps its colour in any light.
    MeshBuilder& Paint(Color color, float glow = 0.0f);
    MeshBuilder& Extra(Vector4 extra);
    MeshBuilder& Shade(Shading shading);
    /// A mirroring transform is fine: faces are turned to keep facing outwards.
    MeshBuilder& Place(const Matrix4& transform = {});
    MeshBuilder& Place(Vector3 position, Vector3 degrees = {}, Vector3 scale = Vector3::One);

    /// A flat, convex face whose corners run clockwise.
    MeshBuilder& Polygon(std::span<const Vector3> corners);
    MeshBuilder& Triangle(Vector3 a, Vector3 b, Vector3 c);
    /// Clockwise from the corner where the texture's top left goes.
    MeshBuilder& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvMin = {},
                      Vector2 uvMax = Vector2::One);
    MeshBuilder& Box(Vector3 center, Vector3 size);
    /// A square bar without ends.
    MeshBuilder& Beam(Vector3 from, Vector3 to, float thickness);
    /// A radius of 0 makes it a cone.
    MeshBuilder& Cylinder(Vector3 from, Vector3 to, float fromRadius, float toRadius, int sides,
                          bool caps = true);
    MeshBuilder& Ellipsoid(Vector3 center, Vector3 radii, int sides, int bands);
    /// Turns a rising outline of (radius, height) points about the y axis.
    MeshBuilder& Lathe(std::span<const Vector2> outline, int sides, const LoftOptions& options = {});
    /// Skins rings of equal length. u runs round the rings and v along the loft, each from 0 to 1.
    MeshBuilder& Loft(std::span<const Ring> rings, const LoftOptions& options = {});
    /// Adds finished geometry with its own colours.
    MeshBuilder& Append(const Geometry& geometry);

    /// Changes every vertex so far, to bake in shade or to weather a surface.
    MeshBuilder& Retouch(const std::function<void(Vertex&)>& change);
    /// What is added from here on is drawn with the next material.
    MeshBuilder& NextSubmesh();

    const Geometry& GetGeometry() const { return _geometry; }
    MeshPtr Build() const;

private:
    void AddFace(std::span<const Vector3> corners, std::span<const Vector3> normals,
                 std::span<const Vector2> uvs, Color color);

    Geometry _geometry;
    std::vector<std::uint32_t> _submeshStarts{0};
    Color _color = Color::White;
    Vector4 _extra;
    Shading _shading = Shading::Flat;
    Matrix4 _transform;
    Matrix4 _normalTransform;
    bool _isMirrored = false;
};

}  // namespace velkor
