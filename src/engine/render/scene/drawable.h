#pragma once

#include "engine/scene/component.h"

namespace velkor {

class DrawList;
struct View;

/// A component that cameras see while it is enabled.
class Drawable : public Component {
public:
    /// Adds what the view can see of it. Only called for views that see its layer.
    virtual void Collect(const View& view, DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velkor
