#include "data/race/rubber_band.h"

namespace velkor {

float RubberBand::GetRubberBandIntensity(float distance) const {
    if (distance > _data.maxDistance) return _rubberBandCurve.Evaluate(1.0f);
    if (distance <= _data.distanceThreshold) return _rubberBandCurve.Evaluate(0.0f);
    return _rubberBandCurve.Evaluate((distance - _data.distanceThreshold) /
                                     (_data.maxDistance - _data.distanceThreshold));
}

float RubberBand::GetAIRubberBand(float distance) const {
    return 1.0f + GetRubberBandIntensity(distance) * _data.aiStrength;
}

float RubberBand::GetPlayerRubberBand(float distance) const {
    return 1.0f + GetRubberBandIntensity(distance) * _data.playerStrength;
}

}  // namespace velkor
