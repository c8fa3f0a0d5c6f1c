#include "car/input/car_input_handler.h"

#include "car/car.h"

namespace velkor {

void ACarInputHandler::OnCreate() {
    _car = &ICar::On(Owner());
}

}  // namespace velkor
