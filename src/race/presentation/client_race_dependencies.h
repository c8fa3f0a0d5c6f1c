#pragma once

#include <memory>

#include "car/assists/assist_preferences.h"
#include "car/input/car_input_handler_factory.h"
#include "race/presentation/race_scene.h"
#include "race/presentation/screen_requests.h"

namespace velkor {

class AssistConfig;

/// All that a race needs from the client around it. As it is made, it lets a race run unseen.
struct ClientRaceDependencies {
    std::shared_ptr<IRaceScene> scene = std::make_shared<NullRaceScene>();
    std::shared_ptr<IRaceScreens> screens = std::make_shared<NullRaceScreens>();
    std::shared_ptr<ICarInputHandlerFactory> inputHandlerFactory =
        std::make_shared<NullCarInputHandlerFactory>();
    std::shared_ptr<const AssistConfig> assistConfig;  ///< without one the player drives unassisted
    std::shared_ptr<const IAssistPreferences> assistPreferences = std::make_shared<NullAssistPreferences>();
};

}  // namespace velkor
