/*
 * Keeps the mesh of a graphic between frames and rebuilds it when it is marked dirty or when its
 * rectangle, the pixel scale or the atlas generation has changed. A rebuild runs BuildMesh, then
 * the enabled effects beside the graphic, then the cut for a partial fill. The tint stands apart
 * from the mesh and is worked out from the clock when asked for.
 */
#include "engine/canvas/graphics/graphic.h"

#include "engine/canvas/drawing/atlas.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// Shared, so that a bar which fills every frame allocates nothing.
struct FillScratch {
    UIMesh whole;
    UIMesh half;
};

// The cut lies across the direction, at the filled share of the box. For a box from 0 to 200
// filled rightward to 0.25 it is at 100 + 200 * (0.25 - 0.5) = 50, and the part to its left is
// kept.
void FillStraight(UIMesh& mesh, Rect box, Vector2 direction, float amount, FillScratch& scratch) {
    scratch.whole = mesh;
    mesh.AssignClipped(scratch.whole, box.Center() + Scale(box.Size(), direction) * (amount - 0.5f),
                       -direction);
}

/// `side` is 1 for clockwise and -1 for the other way.
void FillRound(UIMesh& mesh, Vector2 center, float side, float amount, FillScratch& scratch) {
    const float angle = amount * 2.0f * Pi;
    // Points to the part the hand has passed. Clockwise at 0.25 this is (0, 1), which leaves the
    // upper right quarter; at 0.75 it is (0, -1), which leaves the lower left quarter, to which
    // the whole right half is added.
    const Vector2 behindHand{-std::cos(angle) * side, std::sin(angle)};
    const bool pastHalf = amount > 0.5f;
    scratch.whole = mesh;
    // Room for both halves, so that a dial which passes its half way takes no storage then.
    const size_t triangles = mesh.indices.size() / 3;
    mesh.Reserve(mesh.vertices.size() + 4 * triangles, 12 * triangles - mesh.indices.size());
    scratch.half.AssignClipped(scratch.whole, center, {pastHalf ? -side : side, 0.0f});
    mesh.AssignClipped(scratch.half, center, behindHand);
    if (!pastHalf) return;
    scratch.half.AssignClipped(scratch.whole, center, {side, 0.0f});
    mesh.Append(scratch.half);
}

}  // namespace

void Graphic::OnCreate() {
    GetRect()._graphic = this;
    GetRect().MarkLayoutDirty();
}

void Graphic::OnDestroy() {
    // A graphic created since may have taken the place, and must keep it.
    if (GetRect()._graphic == this) GetRect()._graphic = nullptr;
}

Color Graphic::Tint() const {
    if (_tintSeconds <= 0.0f) return _tintTo;
    return Lerp(_tintFrom, _tintTo, static_cast<float>(Time::RealNow() - _tintStart) / _tintSeconds);
}

void Graphic::FadeTint(Color tint, float seconds) {
    // Comes first, while the old fade can still be read, so that an interrupted fade goes on from
    // the colour it had reached.
    _tintFrom = Tint();
    _tintTo = tint;
    _tintStart = Time::RealNow();
    _tintSeconds = seconds;
}

const UIMesh& Graphic::CurrentMesh(float pixelsPerUnit) {
    const Rect rect = GetRect().LocalRect();
    const uint32_t generation = Service<Atlas>().Generation();
    if (!_meshDirty && rect == _meshRect && pixelsPerUnit == _mesh.pixelsPerUnit &&
        generation == _atlasGeneration) {
        return _mesh;
    }
    // Cleared before building, so that a mark set during the build leads to another at the next
    // call.
    _meshDirty = false;
    _meshRect = rect;
    _atlasGeneration = generation;
    _mesh.pixelsPerUnit = pixelsPerUnit;
    _mesh.Clear();
    // Built and filled also when nothing of it shows, so that a bar which begins to fill has its storage.
    BuildMesh(_mesh);
    for (const auto& component : Owner().Components()) {
        auto* effect = dynamic_cast<MeshEffect*>(component.get());
        if (effect && effect->IsEnabled()) effect->ModifyMesh(_mesh);
    }
    // Follows the effects, so that what they add is cut too.
    if (_fillAmount < 1.0f) ApplyFill();
    if (_fillAmount <= 0.0f) _mesh.Clear();
    return _mesh;
}

void Graphic::ApplyFill() {
    auto& scratch = Service<FillScratch>();
    switch (_fillDirection) {
        case FillDirection::Rightward:
            return FillStraight(_mesh, _meshRect, Vector2::Right, _fillAmount, scratch);
        case FillDirection::Leftward:
            return FillStraight(_mesh, _meshRect, Vector2::Left, _fillAmount, scratch);
        case FillDirection::Upward: return FillStraight(_mesh, _meshRect, Vector2::Up, _fillAmount, scratch);
        case FillDirection::Downward:
            return FillStraight(_mesh, _meshRect, Vector2::Down, _fillAmount, scratch);
        case FillDirection::Clockwise:
            return FillRound(_mesh, _meshRect.Center(), 1.0f, _fillAmount, scratch);
        case FillDirection::CounterClockwise:
            return FillRound(_mesh, _meshRect.Center(), -1.0f, _fillAmount, scratch);
    }
}

}  // namespace velkor
