/*
 * Adds the chosen handler to the car's own object, where it looks for its car; replay handlers
 * share one recording.
 */
#include "car/input/car_input_handler_factory.h"

#include "car/car.h"
#include "car/input/arcade_car_input_handler.h"
#include "car/input/replay_car_input_handler.h"
#include "engine/scene/scene_object.h"

namespace velkor {

ACarInputHandler* ArcadeCarInputHandlerFactory::AddInputHandler(ICar& car) {
    return &car.Owner().AddComponent<ArcadeCarInputHandler>();
}

ACarInputHandler* ReplayCarInputHandlerFactory::AddInputHandler(ICar& car) {
    return &car.Owner().AddComponent<ReplayCarInputHandler>(_inputs);
}

}  // namespace velkor
