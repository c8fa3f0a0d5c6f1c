#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace velkor {

class Texture;

struct UIVertex {
    Vector2 position;
    Color color = Color::White;
    Vector2 uv;               ///< (0, 0) of the atlas is plain white
    Vector2 uv2;              ///< for a material of the graphic's own, which reads it as `aExtra.zw`
    float coverage = 1.0f;    ///< fades the rim of a shape, apart from whatever recolours it
    float fieldRange = 0.0f;  ///< above 0 the texels are distances: the units that their full range spans
};

/// The outline of a box.
struct BoxStyle {
    float cornerRadius = 0.0f;  ///< limited to half the shorter side, which makes a pill or a disc
    float lean = 0.0f;          ///< degrees that the sides lean to the right; the box stays in its rectangle
    float outline = 0.0f;       ///< above 0, only a band this thick is drawn
    float softness = 0.0f;      ///< the width over which the edge fades, for shadows and glows

    bool operator==(const BoxStyle&) const = default;
};

/// The triangles of one graphic, in its rectangle's local space.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture> texture;  ///< premultiplied; none is the canvas's atlas
    float pixelsPerUnit = 1.0f;        ///< of the canvas, for rims and for the detail of pictures

    /// Keeps the capacity.
    void Clear();
    /// Makes room for this many more at once, so that a mesh built piece by piece takes its storage in one
    /// step the first time and none when it is rebuilt alike. Grows as `push_back` would.
    void Reserve(size_t moreVertices, size_t moreIndices);
    uint32_t NextIndex() const { return static_cast<uint32_t>(vertices.size()); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// Four vertices, clockwise from the top left. The uv rectangle's origin is at its top left.
    void AddQuad(Rect box, Color color, Rect uv = {}, float fieldRange = 0.0f);
    /// With a smooth rim.
    void AddBox(Rect box, const BoxStyle& style, Color color);
    Rect Bounds() const;

    /// Replaces this mesh's triangles with the parts of another's where Dot(p - point, normal) >= 0.
    void AssignClipped(const UIMesh& source, Vector2 point, Vector2 normal);
    void Append(const UIMesh& other);
};

}  // namespace velkor
