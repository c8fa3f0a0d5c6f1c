#pragma once

#include "engine/io/json_mapping.h"

namespace velkor {

/// How a racer tag follows its car, from "settings/race_tag_data.json".
struct RaceTagData {
    float minScale = 0.5f;                      ///< of the tag's size, at `maxDistance` and beyond
    float maxScale = 0.9f;                      ///< at `minDistance` and nearer
    float minDistance = 10.0f;                  ///< m from the camera
    float maxDistance = 50.0f;                  ///< m
    float objectiveIndicatorHeightNear = 2.1f;  ///< m above the car, under the low chase camera
    float objectiveIndicatorHeightFar = 3.0f;   ///< m above the car, under the others

    void Fields(auto& field) {
        field("minScale", minScale);
        field("maxScale", maxScale);
        field("minDistance", minDistance);
        field("maxDistance", maxDistance);
        field("nearHeight", objectiveIndicatorHeightNear);
        field("farHeight", objectiveIndicatorHeightFar);
    }
};

}  // namespace velkor
