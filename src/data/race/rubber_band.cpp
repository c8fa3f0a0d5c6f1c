/*
 * Maps the gap onto the curve's 0 to 1 range, then scales the curve's value by a strength and adds
 * 1.
 */
#include "data/race/rubber_band.h"

namespace velkor {

float RubberBand::GetRubberBandIntensity(float distance) const {
    if (distance > MaxDistance()) return _rubberBandCurve.Evaluate(1.0f);
    if (distance <= DistanceThreshold()) return _rubberBandCurve.Evaluate(0.0f);
    // Reached only between the two limits, so the divisor is positive. With 30 and 90, a gap of 60
    // evaluates the curve at 0.5.
    return _rubberBandCurve.Evaluate((distance - DistanceThreshold()) /
                                     (MaxDistance() - DistanceThreshold()));
}

float RubberBand::GetAIRubberBand(float distance) const {
    return 1.0f + GetRubberBandIntensity(distance) * AiStrength();
}

float RubberBand::GetPlayerRubberBand(float distance) const {
    return 1.0f + GetRubberBandIntensity(distance) * PlayerStrength();
}

}  // namespace velkor
