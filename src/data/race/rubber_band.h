#pragma once

#include "engine/math/curve.h"

namespace velkor {

/// A tour's catch-up tuning.
struct RubberBandData {
    float distanceThreshold = 30.0f;  ///< m to the car ahead, up to which there is no help
    float maxDistance = 90.0f;        ///< m, from which the help is full
    float aiStrength = 0.15f;
    float playerStrength = 0.15f;

    void Fields(auto& field) {
        field("distanceThreshold", distanceThreshold);
        field("maxDistance", maxDistance);
        field("aiStrength", aiStrength);
        field("playerStrength", playerStrength);
    }
};

/// Turns the gap to the car ahead into a catch-up factor. Each race takes a copy and sets its tour's tuning.
class RubberBand {
public:
    void SetData(const RubberBandData& data) { _data = data; }
    float DistanceThreshold() const { return _data.distanceThreshold; }
    float MaxDistance() const { return _data.maxDistance; }
    float AiStrength() const { return _data.aiStrength; }
    float PlayerStrength() const { return _data.playerStrength; }

    float GetRubberBandIntensity(float distance) const;
    float GetAIRubberBand(float distance) const;
    float GetPlayerRubberBand(float distance) const;

    void Fields(auto& field) {
        field("data", _data);
        field("rubberBandCurve", _rubberBandCurve);
    }

private:
    RubberBandData _data;
    Curve _rubberBandCurve;
};

}  // namespace velkor
