/*
 * Recolours a mesh by where each vertex lies within the mesh's bounds. While animated, every
 * update asks for a redraw, and the rebuild that follows moves the sweep on and colours the
 * vertices.
 */
#include "ui/widgets/effects/custom_gradient_effect.h"

#include "engine/scene/time.h"

namespace velkor {
namespace {

// At this rate the sweep takes two seconds to go from 0 to 1, and as long to come back.
constexpr float SweepsPerSecond = 0.5f;

}  // namespace

void CustomGradientEffect::SetColors(Color start, Color end) {
    _startColor = start;
    _endColor = end;
    ForceRedraw();
}

void CustomGradientEffect::OnUpdate() {
    if (animateColor) ForceRedraw();
}

void CustomGradientEffect::ModifyMesh(UIMesh& mesh) {
    if (mesh.vertices.empty()) return;
    // Turning inwards, not just round: after a long frame, one short step does not get back inside.
    if (_animationTime > 1.0f) _factor = -1.0f;
    if (_animationTime < 0.0f) _factor = 1.0f;
    _animationTime += Time::Delta() * _factor * SweepsPerSecond;

    const Rect bounds = mesh.Bounds();
    for (UIVertex& vertex : mesh.vertices) {
        vertex.color = ColorAt({InverseLerp(bounds.x, bounds.Max().x, vertex.position.x),
                                InverseLerp(bounds.y, bounds.Max().y, vertex.position.y)});
    }
}

Color CustomGradientEffect::ColorAt(Vector2 share) const {
    // The colours are swapped because y grows upwards: a share of 1 is the top edge, which gets
    // the start colour. The sweep does not touch this case.
    if (gradientType == Type::Vertical) return Lerp(_endColor, _startColor, share.y - offset);
    if (!animateColor) return Lerp(_startColor, _endColor, share.x - offset);
    const float swept = share.x - offset + _animationTime;
    // Past 1 the blend runs backwards instead of jumping to the start colour: 1.3 becomes 0.7.
    return Lerp(_startColor, _endColor, swept <= 1.0f ? swept : 2.0f - swept);
}

}  // namespace velkor
