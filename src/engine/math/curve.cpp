/*
 * Builds curves from keys and samples them with cubic Hermite pieces. Evaluate and AddKey search
 * the keys by halving, so both need them in order of time; AddKey keeps that order, while Polyline
 * stores its points as they come.
 */
#include "engine/math/curve.h"

namespace velkor {

Curve Curve::Constant(float value) {
    return {{{0.0f, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Polyline({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::Polyline(std::initializer_list<Vector2> points) {
    Curve curve;
    for (const Vector2 point : points) {
        CurveKey key{point.x, point.y};
        // Equal times would divide by zero, so such a pair keeps zero tangents and makes a jump:
        // after (1, 2) and (1, 5), time 1 reads 5.
        if (!curve.keys.empty() && key.time > curve.keys.back().time) {
            CurveKey& previous = curve.keys.back();
            previous.outTangent = key.inTangent = (key.value - previous.value) / (key.time - previous.time);
        }
        curve.keys.push_back(key);
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // This is the first key later than time, so the span below is above zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey& previous = *(next - 1);
    if (!IsFinite(previous.outTangent) || !IsFinite(next->inTangent)) return previous.value;
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    const float rest = 1.0f - t;
    // SmoothStep is the cubic with flat ends; the second term adds the slopes and vanishes at both
    // keys.
    return SmoothStep(previous.value, next->value, t) +
           span * t * rest * (previous.outTangent * rest - next->inTangent * t);
}

void Curve::AddKey(CurveKey key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &CurveKey::time), key);
}

}  // namespace velkor
