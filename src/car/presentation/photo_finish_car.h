#pragma once

#include "engine/math/vector.h"

namespace velkor {

/// The staged run of one car over the line in a photo finish.
struct PhotoFinishCar {
    Vector3 initialPos;
    Vector3 finalPos;
    Vector3 initialPosDir;  ///< the direction of the centre line at each end
    Vector3 finalPosDir;
    bool closeBy = false;  ///< the car is in the local player's group
    int rank = 0;

    /// Moves a close car's run so that the picture agrees with the official result.
    void SetFinalRank(int finalRank, int localPlayerRank) {
        constexpr float MetresPerPlace = 2.0f;
        rank = finalRank;
        if (!closeBy) return;
        const float lead = (static_cast<float>(localPlayerRank) - static_cast<float>(rank)) * MetresPerPlace;
        initialPos += initialPosDir * lead;
        finalPos += finalPosDir * lead;
    }
};

}  // namespace velkor
