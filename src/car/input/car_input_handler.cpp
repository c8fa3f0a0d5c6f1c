/*
 * Finds the car on the handler's own object at creation, and offers full lock both ways as the
 * default steering window.
 */
#include "car/input/car_input_handler.h"

#include "car/assists/steering_assist.h"
#include "car/car.h"

namespace velkor {

void ACarInputHandler::OnCreate() {
    _car = &ICar::On(Owner());
}

SteeringWindow ACarInputHandler::SteeringLimits() const {
    const float maxSteerAngle = Car().CurrentCarInfo().maxSteerAngle;
    return {-maxSteerAngle, maxSteerAngle, 0.0f};
}

}  // namespace velkor
