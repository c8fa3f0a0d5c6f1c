#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/controls/pointer_handler.h"
#include "engine/canvas/drawing/paint_order.h"

namespace velkor {

class CanvasPainter;
class CommandBuffer;
class PointerRouter;

/// The interface that lies over the scene: `Service<Canvas>()`. Each frame it hands the pointer to the
/// controls and lays out what has changed, whether or not anything draws it.
class Canvas {
public:
    static constexpr float ReferenceHeight = 1080.0f;  ///< units
    /// On a screen narrower than 4:3, the canvas grows taller rather than narrower than this.
    static constexpr float LeastWidth = 1440.0f;

    Canvas();
    ~Canvas();

    /// Covers the screen, and is kept across scenes.
    UIRect& Root() const { return *_root; }
    float PixelsPerUnit() const { return _root->Scale().x; }

    /// Everything under a screen point that catches the pointer, front to back.
    std::vector<Ref<UIRect>> HitTest(Vector2 point);
    /// The same into `hits`, which is cleared first, for a caller that hit-tests often.
    void HitTest(Vector2 point, std::vector<Ref<UIRect>>& hits);
    /// The first of those, or null.
    UIRect* TopmostAt(Vector2 point);
    /// Clicks the rectangle, or the nearest ancestor that takes presses. False when none does.
    bool DeliverClick(UIRect& target, const PointerEvent& event);

    /// Raised for every press, with what it hit (possibly nothing), before any handler hears of it.
    Event<UIRect*> Pressed;

    void UpdateLayout();
    /// How many rectangles have been laid out so far.
    int64_t LayoutCount() const { return _layoutCount; }
    /// Adds this frame's draw calls. The renderer asks for them after the last camera.
    void Paint(CommandBuffer& commands);
    /// Builds the meshes of the rectangle's graphics and of those below it as a frame would draw them, shown
    /// or not, so that a view laid out now and kept hidden has its storage and its glyphs before it shows.
    void Prepare(UIRect& rect) const;

private:
    void FitToScreen();

    Ref<UIRect> _root;
    PaintOrder _order;
    std::unique_ptr<PointerRouter> _router;
    std::unique_ptr<CanvasPainter> _painter;
    int64_t _layoutCount = 0;
    Subscriptions _subscriptions;
};

}  // namespace velkor
