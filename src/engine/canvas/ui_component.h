#pragma once

#include "engine/canvas/ui_rect.h"

namespace velkor {

/// A component of an object on the canvas.
class UIComponent : public Component {
public:
    UIRect& GetRect() const {
        if (!_rect) _rect = &UIRect::Of(Owner());
        return *_rect;
    }

    /// Switches the whole object on or off.
    void SetVisible(bool visible) { Owner().SetActive(visible); }

private:
    mutable UIRect* _rect = nullptr;
};

}  // namespace velkor
