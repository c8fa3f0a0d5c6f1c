/*
 * Builds a frame as a strip of vertex pairs, one outer and one inner, going once round the
 * rectangle. Each corner adds its pairs in turn, and each new pair is joined to the one before, so
 * the order of the calls shapes the mesh. A texture is mapped last, when all the pairs are known.
 */
#include "ui/widgets/effects/ui_border.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

// Relies on the layout AddPair keeps: outer vertices at even indices, inner ones at odd.
Vector2 Midpoint(const UIMesh& mesh, size_t pair) {
    return (mesh.vertices[2 * pair].position + mesh.vertices[2 * pair + 1].position) * 0.5f;
}

}  // namespace

void UIBorder::BuildMesh(UIMesh& mesh) {
    const Rect box = GetRect().LocalRect();
    const float radius = _style.cornerRadius;
    // How far each corner's hub lies from both edges. For width 10 and radius 5 it is 10, so the
    // inner points fall on the hub and the inside is sharp; for width 5 and radius 20 it is 20,
    // and the inner arc has radius 15.
    const float reach = std::max(_style.width, radius);
    const bool sharpInside = _style.width > radius;
    const auto addEdgePair = [&](Vector2 hub, Vector2 outward) {
        AddPair(mesh, hub + outward * reach, hub + outward * (reach - _style.width));
    };

    // The strip starts on the left edge above the lower left corner, which is also where the last
    // corner ends, so the frame closes.
    addEdgePair(box.Min() + Vector2::One * reach, Vector2::Left);
    Vector2 from = Vector2::Left;
    for (const Vector2 to : {Vector2::Up, Vector2::Right, Vector2::Down, Vector2::Left}) {
        // The sum of two neighbouring directions points to the corner between them: left and up
        // give the upper left.
        const Vector2 corner = box.Center() + Scale(box.Size(), from + to) * 0.5f;
        const Vector2 hub = corner - (from + to) * reach;
        const Vector2 arcCenter = corner - (from + to) * radius;
        addEdgePair(hub, from);
        // Two segments give pairs at 0, 45 and 90 degrees. The first test also keeps the division
        // below from having a zero divisor.
        for (int step = 0; _style.cornerSegment > 0 && step <= _style.cornerSegment; ++step) {
            const float angle =
                0.5f * Pi * static_cast<float>(step) / static_cast<float>(_style.cornerSegment);
            const Vector2 outward = from * std::cos(angle) + to * std::sin(angle);
            AddPair(mesh, arcCenter + outward * radius, hub + outward * (reach - _style.width));
        }
        // With a sharp inside the arc stops short of the hub's line, and without segments there is
        // no arc, so the corner still needs its closing pair. Otherwise the last arc step is
        // already there.
        if (sharpInside || _style.cornerSegment <= 0) addEdgePair(hub, to);
        from = to;
    }
    if (_style.texture) MapTexture(mesh);
}

void UIBorder::AddPair(UIMesh& mesh, Vector2 outer, Vector2 inner) const {
    mesh.vertices.push_back({outer, GetColor()});
    mesh.vertices.push_back({inner, GetColor()});
    const uint32_t count = mesh.NextIndex();
    // The first pair has nothing to join. With four vertices the triangles are 0, 2, 3 and 3, 1,
    // 0.
    if (count < 4) return;
    mesh.AddTriangle(count - 4, count - 2, count - 1);
    mesh.AddTriangle(count - 1, count - 3, count - 4);
}

void UIBorder::MapTexture(UIMesh& mesh) const {
    mesh.texture = _style.texture;
    const size_t pairs = mesh.vertices.size() / 2;
    // Distances follow the middle of the band, so short arc steps take up less of the texture than
    // long sides.
    const auto stepTo = [&](size_t pair) { return Distance(Midpoint(mesh, pair - 1), Midpoint(mesh, pair)); };
    float length = 0.0f;
    for (size_t pair = 1; pair + 1 < pairs; ++pair) length += stepTo(pair);
    // A strip without length would divide by zero below.
    if (length <= 0.0f) return;

    float walked = 0.0f;
    for (size_t pair = 0; pair < pairs; ++pair) {
        if (pair > 0) walked += stepTo(pair);
        const float along = walked / length * _style.tiling.y;
        // The texture's u runs along the band and its v across it, hence the y tiling here and the
        // x tiling below.
        mesh.vertices[2 * pair].uv = {along, 0.0f};
        mesh.vertices[2 * pair + 1].uv = {along, _style.tiling.x};
    }
}

}  // namespace velkor
