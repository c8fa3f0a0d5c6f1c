#pragma once

#include "race/bots/bot_handler.h"
#include "race/bots/driving_actions.h"

namespace velkor {

/// A plain driver that follows the centre line, for cars that only have to keep going: the tutorial's
/// after the finish, and those of the sandbox.
class ArcadeBotHandler final : public ABotHandler {
public:
    void Setup(std::shared_ptr<const BotBehaviourConfig> behaviourConfig) {
        SetBehaviourConfig(std::move(behaviourConfig));
    }

private:
    void Decide() override;

    IdealSpeedAction _speed{*this};
    DecideReverseAction _reverse{*this};
};

}  // namespace velkor
