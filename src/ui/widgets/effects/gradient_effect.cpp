/*
 * Tints the vertices of a graphic from four corner values, either whole colours or alpha alone.
 * The cycling component draws nothing itself: it reads its curves on each update and passes new
 * alphas to the alpha effect, which redraws.
 */
#include "ui/widgets/effects/gradient_effect.h"

#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float Opaque = 255.0f;
constexpr float CycleSpeed = 2.0f;

// Clamped first, since a curve may overshoot and a float outside the byte's range has no defined
// conversion. The fraction is dropped, so 0.5 gives 127.
uint8_t ToByte(float alpha) {
    return static_cast<uint8_t>(Clamp01(alpha) * Opaque);
}

}  // namespace

void GradientEffect::ModifyMesh(UIMesh& mesh) {
    // Corners are told apart by the sign of the offset from here, which works wherever the
    // rectangle's pivot lies.
    const Vector2 center = GetRect().LocalRect().Center();
    for (size_t index = 0; UIVertex & vertex : mesh.vertices)
        vertex.color = _colors.OfVertex(index++, vertex.position - center, _multipleLines);
}

void GradientEffectAlpha::SetColors(Corners<uint8_t> alphas) {
    _alphas = alphas;
    ForceRedraw();
}

void GradientEffectAlpha::ModifyMesh(UIMesh& mesh) {
    const Vector2 center = GetRect().LocalRect().Center();
    for (size_t index = 0; UIVertex & vertex : mesh.vertices)
        vertex.color.a = _alphas.OfVertex(index++, vertex.position - center, _multipleLines) / Opaque;
}

void CycleGradientEffectAlpha::OnUpdate() {
    if (!_animate) return;
    // If `begin` ends at 1, both sides share it until the time reaches 0.5, which takes a quarter
    // of a second at this speed.
    const bool beginning = _time < 0.5f * _curves.begin.EndTime();
    const auto side = [&](const Curve& curve) {
        return ToByte(beginning ? _curves.begin.Evaluate(_time) : 1.0f - curve.Evaluate(_time));
    };
    const uint8_t left = side(_curves.left);
    const uint8_t right = side(_curves.right);
    _effect->SetColors({left, right, left, right});
    _time += CycleSpeed * Time::Delta();
}

}  // namespace velkor
