#pragma once

namespace velkor {

enum class Ease {
    Unset,  ///< no choice made: a tween keeps the easing it has
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
    Flash,  ///< there, back, and there again
};

/// Maps 0 to 0 and 1 to 1. The back and elastic kinds overshoot on the way.
float Eased(Ease ease, float t);

}  // namespace velkor
