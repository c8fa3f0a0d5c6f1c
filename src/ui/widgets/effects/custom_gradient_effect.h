#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

/// Recolours its graphic from one colour at the top or left to another at the far side.
class CustomGradientEffect final : public MeshEffect {
public:
    enum class Type { Vertical, Horizontal };

    explicit CustomGradientEffect(Type type = Type::Vertical, Color start = Color::White,
                                  Color end = Color::Black)
        : gradientType(type), _startColor(start), _endColor(end) {}

    Color GetStartColor() const { return _startColor; }
    Color GetEndColor() const { return _endColor; }
    void SetColors(Color start, Color end);
    void ModifyMesh(UIMesh& mesh) override;

    Type gradientType;
    float offset = 0.0f;        ///< a share of the graphic's length
    bool animateColor = false;  ///< sweeps a horizontal gradient back and forth

private:
    void OnUpdate() override;
    Color ColorAt(Vector2 share) const;

    Color _startColor;
    Color _endColor;
    float _animationTime = 0.0f;
    float _factor = 1.0f;
};

}  // namespace velkor
