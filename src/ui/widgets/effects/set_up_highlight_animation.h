#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

struct HighlightStyle {
    Vector2 direction = Vector2::Right;
    Color color = Color::White;
    float width = 0.1f;      ///< a share of the graphic's length along the direction
    float cicleTime = 0.5f;  ///< s that the shine takes to cross
    float timeStep = 2.0f;   ///< s from one shine to the next
    bool fadeOnBothSides = false;
};

/// Lets a shine cross its graphic now and then.
class SetUpHighlightAnimation final : public MeshEffect {
public:
    explicit SetUpHighlightAnimation(HighlightStyle style = {}) : _style(style) {}

    void RemoveAnimation();
    void ModifyMesh(UIMesh& mesh) override;

private:
    void OnStart() override;

    HighlightStyle _style;
};

}  // namespace velkor
