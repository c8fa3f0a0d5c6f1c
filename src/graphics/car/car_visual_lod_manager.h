#pragma once

#include <utility>
#include <vector>

#include "car/race_car_state.h"
#include "engine/core/ref.h"

namespace velkor {

class CarVisual;
class ICamera;

/// Lets only the cars near the camera work their wheels, and only a few of those sound.
class CarVisualLODManager {
public:
    /// Until it has a camera it leaves the cars as they are.
    void SetCamera(ICamera& camera);
    /// Throws for an id that it already has.
    void Add(ClientId id, CarVisual& visual);
    void Remove(ClientId id);
    void Update();

private:
    struct Entry {
        ClientId id;
        Ref<CarVisual> visual;
    };

    Ref<ICamera> _camera;
    std::vector<Entry> _carVisuals;  ///< the earlier have the first claim to be heard
};

}  // namespace velkor
