/*
 * Turns a linear progress into an eased one. Most shapes are written once, as their slow-starting
 * form, and Out and InOut derive the others by mirroring; Bounce is written the other way round
 * and needs no mirror. Eased picks the shape and answers both ends itself.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace velkor {
namespace {

using Shape = float (*)(float);

float Sine(float t) {
    return 1.0f - std::cos(t * Pi / 2.0f);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Expo(float t) {
    return std::exp2(10.0f * (t - 1.0f));
}
float Elastic(float t) {
    return Expo(t) * std::cos((t - 1.0f) * 2.0f * Pi / 0.3f);
}

// Dips below 0 before it rises: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
float Back(float t) {
    constexpr float Overshoot = 1.70158f;  // goes 10 % past the end
    return t * t * ((Overshoot + 1.0f) * t - Overshoot);
}

/// One fall and three ever lower hops, each a parabola.
float Bounce(float t) {
    // The parabolas meet at x = 1, 2 and 2.5, where both neighbours give 1: at 2 they are 0.25 +
    // 0.75 and 0.0625 + 0.9375.
    const float x = t * 2.75f;
    const auto hop = [x](float middle, float height) { return (x - middle) * (x - middle) + 1.0f - height; };
    if (x < 1.0f) return hop(0.0f, 1.0f);
    if (x < 2.0f) return hop(1.5f, 0.25f);
    if (x < 2.5f) return hop(2.25f, 0.0625f);
    return hop(2.625f, 0.015625f);
}

float Out(Shape in, float t) {
    return 1.0f - in(1.0f - t);
}
// The shape at half size, then its mirror image: Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(Shape in, float t) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float Eased(Ease ease, float t) {
    // Needed for exact ends, since Expo(0) is about 0.001 and not 0.
    if (t <= 0.0f || t >= 1.0f) return Clamp01(t);
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return Out(Sine, t);
        case Ease::InOutSine: return InOut(Sine, t);
        case Ease::InQuad: return Quad(t);
        case Ease::OutQuad: return Out(Quad, t);
        case Ease::InOutQuad: return InOut(Quad, t);
        case Ease::InCubic: return Cubic(t);
        case Ease::OutCubic: return Out(Cubic, t);
        case Ease::InOutCubic: return InOut(Cubic, t);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return Out(Expo, t);
        case Ease::InOutExpo: return InOut(Expo, t);
        case Ease::InBack: return Back(t);
        case Ease::OutBack: return Out(Back, t);
        case Ease::InOutBack: return InOut(Back, t);
        case Ease::OutElastic: return Out(Elastic, t);
        case Ease::OutBounce: return Bounce(t);
        // A triangle wave: 1 at a third, 0 at two thirds, and 1 again at the end.
        case Ease::Flash: return 1.0f - std::abs(Repeat(3.0f * t, 2.0f) - 1.0f);
    }
    return t;
}

}  // namespace velkor
