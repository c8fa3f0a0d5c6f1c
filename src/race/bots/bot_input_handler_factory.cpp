/*
 * Adds a state machine bot to the car's own scene object and returns it as the input handler,
 * tuned to full thrust and brake.
 */
#include "race/bots/bot_input_handler_factory.h"

#include "car/car.h"
#include "engine/scene/scene_object.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/bots/state_machine_bot_handler.h"

namespace velkor {

ACarInputHandler* BotInputHandlerFactory::AddInputHandler(ICar& car) {
    auto& bot = car.Owner().AddComponent<StateMachineBotHandler>();
    bot.Setup(BotProfileConfig::Standard("standIn"), BotBehaviourConfig::Default());
    return &bot;
}

}  // namespace velkor
