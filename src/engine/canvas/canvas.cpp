/*
 * Ties the interface to the frame: the constructor subscribes pointer routing, layout, resizing
 * and painting to the events that drive them. Hit tests and painting share the list that
 * PaintOrder collects from the root, and hit tests read it backwards, so what is painted last is
 * hit first.
 */
#include "engine/canvas/canvas.h"

#include <ranges>

#include "engine/canvas/controls/pointer_router.h"
#include "engine/canvas/drawing/canvas_painter.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// A handler of `Resized` may ask for more layout; two that answer each other must not hang the frame.
constexpr int MostLayoutPasses = 4;

// The determinant is tested before the inverse is used, because a flattened rectangle would map
// every point to its origin and could seem to be hit.
bool Catches(const PaintOrder::Entry& entry, Vector2 point) {
    return entry.rect->catchesPointer && entry.blocksPointer && entry.clip.Contains(point) &&
           entry.toWorld.Determinant() != 0.0f &&
           entry.rect->LocalRect().Contains(entry.toWorld.InversePoint(point));
}

}  // namespace

Canvas::Canvas()
    : _root(UIRect::Create("Canvas", nullptr)),
      _router(std::make_unique<PointerRouter>(*this)),
      _painter(std::make_unique<CanvasPainter>()) {
    _root->Owner().KeepAcrossScenes();
    // Resized tells only of later changes, so the first fit is made here.
    FitToScreen();

    // Input is made first, so that it has begun its frame when the router reads it.
    const Input& input = Service<Input>();
    World& world = World::Current();
    _subscriptions += world.On(Phase::Input).Subscribe([this, &input] { _router->Route(input); });
    _subscriptions += world.On(Phase::Layout).Subscribe([this] { UpdateLayout(); });
    _subscriptions += Service<Screen>().Resized.Subscribe([this] { FitToScreen(); });
    _subscriptions +=
        Service<RenderScene>().DrawingOverlay.Subscribe([this](CommandBuffer& commands) { Paint(commands); });
}

Canvas::~Canvas() = default;

void Canvas::FitToScreen() {
    // At least one pixel each way, so that the scale is never 0 in the division below.
    const Vector2 pixels = Max(Service<Screen>().Size(), Vector2::One);
    // At 1920 by 1080 the height decides: the scale is 1. At 1080 by 1920 the width does: the
    // scale is 0.75 and the canvas measures 1440 by 2560 units.
    const float scale = std::min(pixels.y / ReferenceHeight, pixels.x / LeastWidth);
    _root->SetScale(scale);
    _root->SetSize(pixels / scale);
    _root->SetPosition(pixels * 0.5f);
}

std::vector<Ref<UIRect>> Canvas::HitTest(Vector2 point) {
    std::vector<Ref<UIRect>> hits;
    HitTest(point, hits);
    return hits;
}

void Canvas::HitTest(Vector2 point, std::vector<Ref<UIRect>>& hits) {
    hits.clear();
    for (const auto& entry : _order.Collect(*_root) | std::views::reverse) {
        if (Catches(entry, point)) hits.emplace_back(entry.rect);
    }
}

UIRect* Canvas::TopmostAt(Vector2 point) {
    for (const auto& entry : _order.Collect(*_root) | std::views::reverse) {
        if (Catches(entry, point)) return entry.rect;
    }
    return nullptr;
}

bool Canvas::DeliverClick(UIRect& target, const PointerEvent& event) {
    return PointerRouter::Click(target, event);
}

void Canvas::UpdateLayout() {
    for (int pass = 0; pass < MostLayoutPasses; ++pass) {
        const int count = _root->UpdateLayout();
        // A pass that lays out nothing means the layout has settled. Work left after the last pass
        // waits for the next call.
        if (count == 0) return;
        _layoutCount += count;
    }
}

void Canvas::Paint(CommandBuffer& commands) {
    _painter->Paint(_order.Collect(*_root), PixelsPerUnit(), commands);
}

// Walks down through children that have a UIRect; a child without one ends its branch.
void Canvas::Prepare(UIRect& rect) const {
    if (Graphic* graphic = rect.GetGraphic()) graphic->CurrentMesh(PixelsPerUnit());
    for (SceneObject* child : rect.Owner().Children()) {
        if (auto* below = child->GetComponent<UIRect>()) Prepare(*below);
    }
}

}  // namespace velkor
