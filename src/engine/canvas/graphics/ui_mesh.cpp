/*
 * Collects vertices and triangle indices for quads, styled boxes, clipped copies and joined
 * meshes. A styled box is drawn as closed loops, each a given inset from the edge, with
 * neighbouring loops joined into bands and coverage fading between them to smooth the rim.
 * Clipping copies the source's vertices first and adds new ones where the cutting line crosses a
 * triangle. Indices are positions in the vertex list, so the builders read NextIndex before they
 * push.
 */
#include "engine/canvas/graphics/ui_mesh.h"

#include <algorithm>
#include <array>

namespace velkor {
namespace {

// Caps the segments of a corner; the count reaches it at an arc of 256 pixels, as 16 * 1.5 = 24.
constexpr int MostCornerSteps = 24;

template <class T>
void MakeRoom(std::vector<T>& items, size_t more) {
    const size_t needed = items.size() + more;
    // At least doubling keeps many small requests from moving the storage each time, as reserving
    // the exact size would.
    if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
}

// The field range is taken from `a` unblended, so both ends of an edge are expected to share it.
UIVertex Mix(const UIVertex& a, const UIVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t),       Lerp(a.uv, b.uv, t),
            Lerp(a.uv2, b.uv2, t),           Lerp(a.coverage, b.coverage, t), a.fieldRange};
}

/// Adds closed loops of equal length around a box, each some way in from its edge, and joins them.
class BoxLoops {
public:
    BoxLoops(UIMesh& mesh, Rect box, const BoxStyle& style, Color color)
        : _mesh(mesh), _center(box.Center()), _shear(std::tan(style.lean * DegToRad)), _color(color) {
        // Leaning pushes the top and bottom sideways, so the box is narrowed first. At 45 degrees,
        // 100 by 20 becomes 80 wide, and the shift of 10 at each end brings it back to 100.
        _half = Max(Vector2{box.width - std::abs(_shear) * box.height, box.height}, {}) * 0.5f;
        _radius = std::min({style.cornerRadius, _half.x, _half.y});
        const float arcPixels = (_radius + style.softness) * mesh.pixelsPerUnit;
        // Segments grow with the square root of the size in pixels: an arc of 16 pixels gets 6. At
        // least one is needed, as AddLoop divides by the count.
        _steps = std::clamp(CeilToInt(std::sqrt(arcPixels) * 1.5f), 1, MostCornerSteps);
    }

    /// Makes room for a band of `loops` loops, and for filling the last one if `filled`.
    void Reserve(uint32_t loops, bool filled) {
        // A loop of n points fills with n - 2 triangles.
        const uint32_t fill = filled ? 3 * (Length() - 2) : 0;
        _mesh.Reserve(loops * Length(), (loops - 1) * 6 * Length() + fill);
    }

    /// The first loop only begins the band.
    void BandTo(float inset, float coverage) {
        // Nothing has been added since construction when the indices are equal, so there is no
        // earlier loop to join. Later calls assume that the previous loop lies directly before the
        // new one.
        const bool joins = _mesh.NextIndex() > _firstVertex;
        const uint32_t loop = AddLoop(inset, coverage);
        for (uint32_t i = 0; joins && i < Length(); ++i) {
            const uint32_t next = (i + 1) % Length();
            _mesh.AddTriangle(loop - Length() + i, loop - Length() + next, loop + next);
            _mesh.AddTriangle(loop + next, loop + i, loop - Length() + i);
        }
    }

    /// As a strip from side to side, since the long slivers of a fan are slow to rasterise.
    void FillLastLoop() {
        const uint32_t loop = _mesh.NextIndex() - Length();
        // Walks inwards from both ends of the loop. With 8 points it joins 0-1 to 7-6, 1-2 to 6-5
        // and 2-3 to 5-4, then stops: 6 triangles.
        for (uint32_t near = loop, far = loop + Length() - 1; near + 1 < far; ++near, --far) {
            _mesh.AddTriangle(near, near + 1, far);
            _mesh.AddTriangle(near + 1, far - 1, far);
        }
    }

private:
    // Both ends of a corner's arc are points, hence one more than its steps.
    uint32_t Length() const { return static_cast<uint32_t>(4 * (_steps + 1)); }

    uint32_t AddLoop(float inset, float coverage) {
        constexpr std::array<Vector2, 4> Corners{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
        const uint32_t first = _mesh.NextIndex();
        const float radius = std::max(0.0f, _radius - inset);
        // While the inset is below the corner radius, their sum stays the same and the arcs keep
        // their centres. Beyond it the radius is 0 and the corners themselves move in, until the
        // box closes at its centre. A negative inset widens the arcs outwards.
        const Vector2 reach = Max(_half - Vector2::One * (inset + radius), {});
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= _steps; ++step) {
                // Angles start at the top and run clockwise, a quarter turn for each corner, in
                // the order of Corners. Every loop has the same count of points, which lets BandTo
                // pair them by position.
                const float angle = (static_cast<float>(corner * _steps + step) / _steps) * Pi * 0.5f;
                const Vector2 p =
                    Scale(reach, Corners[corner]) + Vector2{std::sin(angle), std::cos(angle)} * radius;
                _mesh.vertices.push_back({.position = _center + Vector2{p.x + p.y * _shear, p.y},
                                          .color = _color,
                                          .coverage = coverage});
            }
        }
        return first;
    }

    UIMesh& _mesh;
    // Reads `_mesh`, so it must be declared after it.
    uint32_t _firstVertex = _mesh.NextIndex();
    Vector2 _center;
    float _shear;
    Color _color;
    Vector2 _half;
    float _radius = 0.0f;
    int _steps = 1;
};

}  // namespace

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture.reset();
}

void UIMesh::Reserve(size_t moreVertices, size_t moreIndices) {
    MakeRoom(vertices, moreVertices);
    MakeRoom(indices, moreIndices);
}

void UIMesh::AddQuad(Rect box, Color color, Rect uv, float fieldRange) {
    Reserve(4, 6);
    const uint32_t first = NextIndex();
    // Texture rows run downwards from the top left while positions run upwards, so only the
    // position's y is flipped.
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        vertices.push_back({.position = box.PointAt({corner.x, 1.0f - corner.y}),
                            .color = color,
                            .uv = uv.PointAt(corner),
                            .fieldRange = fieldRange});
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UIMesh::AddBox(Rect box, const BoxStyle& style, Color color) {
    if (box.IsEmpty()) return;
    if (style == BoxStyle{}) return AddQuad(box, color);

    // The fade is centred on the edge and at least one pixel wide. With no softness and 2 pixels
    // per unit it runs from 0.25 outside to 0.25 inside.
    const float rim = 0.5f * std::max(style.softness, 1.0f / pixelsPerUnit);
    BoxLoops loops(*this, box, style, color);
    // The counts must match the BandTo calls below: two loops and a fill, or four loops and a
    // hole.
    loops.Reserve(style.outline <= 0.0f ? 2 : 4, style.outline <= 0.0f);
    loops.BandTo(-rim, 0.0f);
    loops.BandTo(rim, 1.0f);
    if (style.outline <= 0.0f) return loops.FillLastLoop();
    // An outline of 3 with a rim of 0.5 has loops at -0.5, 0.5, 2.5 and 3.5. The maximum keeps
    // this loop from crossing back over the one before when the outline is thinner than the fade.
    loops.BandTo(std::max(rim, style.outline - rim), 1.0f);
    loops.BandTo(style.outline + rim, 0.0f);
}

Rect UIMesh::Bounds() const {
    if (vertices.empty()) return {};
    Vector2 min = vertices.front().position;
    Vector2 max = min;
    for (const UIVertex& vertex : vertices) {
        min = Min(min, vertex.position);
        max = Max(max, vertex.position);
    }
    return Rect::FromMinMax(min, max);
}

void UIMesh::AssignClipped(const UIMesh& source, Vector2 point, Vector2 normal) {
    // Each triangle gains at most two corners and becomes at most two, so a mesh that is clipped anew
    // every frame, as a bar that fills, stops growing at once.
    const size_t triangles = source.indices.size() / 3;
    // Cleared before Reserve, which counts from the present size. The source must be another mesh,
    // as it is read after this; the texture and pixelsPerUnit stay this mesh's own.
    vertices.clear();
    indices.clear();
    Reserve(source.vertices.size() + 2 * triangles, 6 * triangles);
    vertices.assign(source.vertices.begin(), source.vertices.end());
    const auto depth = [&](uint32_t index) { return Dot(source.vertices[index].position - point, normal); };
    for (size_t triangle = 0; triangle + 2 < source.indices.size(); triangle += 3) {
        std::array<uint32_t, 4> kept{};
        size_t count = 0;
        for (size_t edge = 0; edge < 3; ++edge) {
            const uint32_t from = source.indices[triangle + edge];
            const uint32_t to = source.indices[triangle + (edge + 1) % 3];
            // Going round the edges in order keeps the corners inside and adds a point at each
            // crossing, so the winding is preserved.
            if (depth(from) >= 0.0f) kept[count++] = from;
            if ((depth(from) >= 0.0f) == (depth(to) >= 0.0f)) continue;
            kept[count++] = NextIndex();
            // The signs differ here, so the divisor is never 0. Depths of 3 and -1 cut at 3 / 4 of
            // the edge.
            vertices.push_back(
                Mix(source.vertices[from], source.vertices[to], depth(from) / (depth(from) - depth(to))));
        }
        // Three or four corners make a fan of one or two triangles; a triangle wholly outside
        // keeps none.
        for (size_t i = 2; i < count; ++i) AddTriangle(kept[0], kept[i - 1], kept[i]);
    }
}

void UIMesh::Append(const UIMesh& other) {
    Reserve(other.vertices.size(), other.indices.size());
    const uint32_t first = NextIndex();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // Shifted past the vertices already here: after 8 of them, index 2 becomes 10.
    for (const uint32_t index : other.indices) indices.push_back(first + index);
}

}  // namespace velkor
