#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace velkor {

/// The lamps of the start gantry: one more red in each of the last three seconds, then green for a while.
class StartLightsController final : public Component {
public:
    /// The red lamps in the order in which they light. A lamp is on while its object is active.
    StartLightsController(std::vector<Ref<SceneObject>> redLights, Ref<SceneObject> greenLights)
        : _redLights(std::move(redLights)), _greenLights(std::move(greenLights)) {}

    void StartCountDown(float seconds);
    void TestLights();

private:
    Routine CountDown(float seconds);
    void LightRed(size_t count);

    std::vector<Ref<SceneObject>> _redLights;
    Ref<SceneObject> _greenLights;
};

}  // namespace velkor
