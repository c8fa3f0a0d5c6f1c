/*
 * Builds the fixed and dynamic tunings, and works out how a dynamic bot's thrust limit falls as
 * its lead over the local player grows.
 */
#include "race/bots/bot_behaviour_config.h"

#include "engine/math/scalar.h"

namespace velkor {

std::shared_ptr<const BotBehaviourConfig> BotBehaviourConfig::NoThrust() {
    return std::make_shared<BotBehaviourConfig>(0.0f, 1.0f, 1.0f);
}

std::shared_ptr<const BotBehaviourConfig> BotBehaviourConfig::Lerp(float factor) {
    return std::make_shared<BotBehaviourConfig>(factor, factor, 1.0f);
}

DynamicBotBehaviourConfig::DynamicBotBehaviourConfig(float maxDistanceAhead, float maxDistanceBehind,
                                                     float maxThrust, float minThrust, float maxBreak,
                                                     float breakPointDistMultiplier,
                                                     float minProgressToUpdateDynamic)
    : BotBehaviourConfig(maxThrust, maxBreak, breakPointDistMultiplier),
      _maxDistanceAhead(maxDistanceAhead),
      _maxDistanceBehind(maxDistanceBehind),
      _minThrust(minThrust),
      _minProgressToUpdateDynamic(minProgressToUpdateDynamic) {}

std::shared_ptr<const BotBehaviourConfig> DynamicBotBehaviourConfig::Offline() {
    return std::make_shared<DynamicBotBehaviourConfig>(5.0f, 15.0f, 1.0f, 0.1f, 1.0f, 0.0f, 0.3f);
}

std::optional<float> DynamicBotBehaviourConfig::MaxThrustAt(float lead, float progression) const {
    // Early in the race the answer is empty, and ABotHandler::UpdateMaxThrust keeps the limit it
    // has.
    if (progression < _minProgressToUpdateDynamic) return std::nullopt;
    // Offline, a lag of 5 m lies halfway from -15 to 5, so the limit is halfway from 1 to 0.1,
    // which is 0.55. The qualifier is needed, as the base class's one-argument Lerp hides the free
    // function.
    return velkor::Lerp(MaxThrust(), _minThrust, InverseLerp(-_maxDistanceBehind, _maxDistanceAhead, lead));
}

}  // namespace velkor
