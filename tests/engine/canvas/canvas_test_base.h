#pragma once

#include "engine/canvas/canvas.h"
#include "engine/input/screen.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {

/// A world whose screen has one pixel to the canvas unit.
class CanvasTest : public WorldTest {
public:
    CanvasTest() { Service<Screen>().Resize(1920, 1080); }

    /// A child whose lower left corner and size are those of `box`, measured from its parent's lower left.
    static UIRect& Add(UIRect& parent, Rect box, std::string name = "Box") {
        UIRect& rect = UIRect::Create(std::move(name), &parent);
        rect.Pin(Anchor::BottomLeft, box.Min());
        rect.SetSize(box.Size());
        return rect;
    }

    Canvas& canvas = Service<Canvas>();
    UIRect& root = canvas.Root();
};

inline void PrintTo(const Rect& box, std::ostream* out) {
    *out << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
}

MATCHER_P(IsAt, box, "") {
    return Distance(arg.Min(), box.Min()) < 0.01f && Distance(arg.Max(), box.Max()) < 0.01f;
}

}  // namespace velkor
