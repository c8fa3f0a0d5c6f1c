#pragma once

#include <optional>

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

/// A coloured box: square, rounded or leaning, filled or outlined.
class UIShape : public Graphic {
public:
    explicit UIShape(BoxStyle style = {}) : _style(style) {}

    const BoxStyle& Style() const { return _style; }
    void SetStyle(BoxStyle style) { Change(_style, style); }
    /// Blends from its colour at the top or left edge to this one at the other.
    void SetGradient(std::optional<Color> end, UIAxis axis = UIAxis::Vertical);

protected:
    void BuildMesh(UIMesh& mesh) override;

private:
    BoxStyle _style;
    std::optional<Color> _gradientEnd;
    UIAxis _gradientAxis = UIAxis::Vertical;
};

}  // namespace velkor
