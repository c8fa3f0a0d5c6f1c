#pragma once

#include <optional>

namespace velkor {

/// How hard the track assist steers a car back toward the centre line and the ideal line.
struct TrackAssistCalibration {
    float assistCurveLength = 12.0f;  ///< m off a line that count as a full offset
    float assistPow = 3.0f;
    float assistDirMax = 0.6f;
    float assistStrength = 0.7f;
    float assistInfluencePow = 2.0f;
    float influenceBase = 0.15f;
    float assistInfluenceMax = 0.8f;

    void Fields(auto& field) {
        field("assistCurveLength", assistCurveLength);
        field("assistPow", assistPow);
        field("assistDirMax", assistDirMax);
        field("assistStrength", assistStrength);
        field("assistInfluencePow", assistInfluencePow);
        field("influenceBase", influenceBase);
        field("assistInfluenceMax", assistInfluenceMax);
    }
};

struct BrakeAssistCalibration {
    float autoBrakeIntensity = 1.0f;    ///< the least brake while the car is too fast
    float idealSpeedMultiplier = 1.0f;  ///< from a curve's ideal speed to the target speed
    float minCurveDistanceRan = 10.0f;  ///< m into a curve for which the assist still acts
    float curvePercentageRan = 0.25f;   ///< or this fraction of it

    void Fields(auto& field) {
        field("autoBrakeIntensity", autoBrakeIntensity);
        field("idealSpeedMultiplier", idealSpeedMultiplier);
        field("minCurveDistanceRan", minCurveDistanceRan);
        field("curvePercentageRan", curvePercentageRan);
    }
};

/// The steering limit that keeps a car from skidding on a straight.
struct AssistCleanStraightCalibration {
    float avoidLackOfAccuracy = 0.4f;  ///< m/s added to the speed
    float frictionPercent = 1.05f;     ///< factor on the static-friction threshold

    void Fields(auto& field) {
        field("avoidLackOfAccuracy", avoidLackOfAccuracy);
        field("frictionPercent", frictionPercent);
    }
};

struct AssistCurveSteeringCalibration {
    float strength = 1.0f;
    float suggestionBeginDelayTime = 2.0f;  ///< s to blend in
    float suggestionEndDelayTime = 1.0f;    ///< s to fade out
    float minCurveDistanceRan = 10.0f;      ///< m into a curve for which the assist still acts
    float curvePercentageRan = 0.25f;       ///< or this fraction of it

    void Fields(auto& field) {
        field("strength", strength);
        field("suggestionBeginDelayTime", suggestionBeginDelayTime);
        field("suggestionEndDelayTime", suggestionEndDelayTime);
        field("minCurveDistanceRan", minCurveDistanceRan);
        field("curvePercentageRan", curvePercentageRan);
    }
};

/// The steering assist needs both halves.
struct SteeringAssistCalibration {
    std::optional<AssistCleanStraightCalibration> straight;
    std::optional<AssistCurveSteeringCalibration> curve;

    void Fields(auto& field) {
        field("straight", straight);
        field("curve", curve);
    }
};

}  // namespace velkor
