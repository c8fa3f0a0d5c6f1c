/*
 * Keeps the state that turns input into pointer events between calls of Route: a list of presses,
 * each with its own event and the rectangles it hit, pressed and dragged, and one hovered
 * rectangle. The canvas is held by reference, so it must outlive the router.
 */
#pragma once

#include <vector>

#include "engine/canvas/controls/pointer_handler.h"

namespace velkor {

class Canvas;
class Input;

/// Turns touches and the mouse into the events of pointer handlers.
class PointerRouter {
public:
    explicit PointerRouter(Canvas& canvas) : _canvas(canvas) {}

    void Route(const Input& input);
    static bool Click(UIRect& target, const PointerEvent& event);

private:
    struct Press {
        PointerEvent event;
        Ref<UIRect> hit;
        Ref<UIRect> pressed;
        Ref<UIRect> dragged;
    };

    void Begin(int finger, Vector2 position);
    void Move(Press& press, Vector2 position);
    void End(const Press& press, bool mayClick);
    void Hover(Vector2 position, float wheel);

    Canvas& _canvas;
    std::vector<Press> _presses;
    Ref<UIRect> _hovered;
};

}  // namespace velkor
