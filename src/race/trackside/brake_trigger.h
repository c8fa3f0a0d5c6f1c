#pragma once

#include "engine/scene/component.h"

namespace velkor {

/// Marks a braking zone in a track's scene.
class BrakeTrigger final : public Component {
public:
    explicit BrakeTrigger(float minSpeedToBreak = 0.5f) : _minSpeedToBreak(minSpeedToBreak) {}

    float MinSpeedToBreak() const { return _minSpeedToBreak; }

private:
    float _minSpeedToBreak;
};

}  // namespace velkor
