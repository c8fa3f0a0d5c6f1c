#pragma once

#include "engine/canvas/layout/ui_layout.h"

namespace velkor {

/// Puts the children side by side, one below another, or one over another.
/// Children that grow share the length that the others leave. In a row that is too narrow, those that fit
/// their content give way. Across the flow, Stretch and growing fill the room, but a fixed length is kept.
class LinearLayout : public UILayout {
public:
    enum class Flow { Row, Column, Overlay };

    explicit LinearLayout(Flow flow = Flow::Row, float spacing = 0.0f);

    Flow GetFlow() const { return _flow; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Change(_spacing, spacing); }
    void SetAlignment(UIAxis axis, Align align) { Change(_align[static_cast<int>(axis)], align); }

    float Measure(UIAxis axis) override;
    void Arrange(UIAxis axis) override;

private:
    struct Demand {
        float rigid = 0.0f;  ///< fixed lengths and the spacing
        float fitted = 0.0f;
        float growWeight = 0.0f;
        float perWeight = 0.0f;  ///< the length for each unit of weight that satisfies every growing child
    };

    bool FlowsAlong(UIAxis axis) const;
    Demand AddUp(UIAxis axis) const;
    void ArrangeAlong(UIAxis axis);
    void ArrangeAcross(UIAxis axis);

    Flow _flow;
    float _spacing;
    std::array<Align, 2> _align;
};

}  // namespace velkor
