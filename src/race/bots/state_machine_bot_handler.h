#pragma once

#include <optional>

#include "data/match/bot_profile_config.h"
#include "engine/core/event.h"
#include "race/bots/bot_ai_state_machine.h"
#include "race/bots/bot_handler.h"

namespace velkor {

class BrakeAssist;
class Random;

/// The driver of every bot racer, and of any player's car that the server has taken over.
class StateMachineBotHandler final : public ABotHandler {
public:
    /// Call it before the handler is enabled. A second call starts the state machine afresh. The bot draws
    /// from `draws`, which outlives it, or else from the world's stream.
    void Setup(BotProfileConfig botProfile, std::shared_ptr<const BotBehaviourConfig> behaviourConfig,
               Random* draws = nullptr);
    void SetNumberOfLaps(int laps) override { _numberOfLaps = laps; }
    void SetRaceCarState(std::shared_ptr<const RaceCarState> state) override {
        _raceCarState = std::move(state);
    }

    const BotProfileConfig& BotProfile() const { return _botProfile; }
    const BrakeAssist& GetBrakeAssist() const { return *_brakeAssist; }
    /// 0 outside a race.
    int Rank() const;
    bool LastLap() const;
    Random& Draws() const;

    // Each waits a random multiple of the profile's cooldown, so that bots do not act in chorus.
    void ResetEmojiCooldown();
    void ResetAbilityCooldown();

    // A server steps many bots, one after another, and each step reads what lies first here: the fields that
    // a step reads, right after the handler's own. What only set-up and the rare emoji read lies after them.
    int emojiCooldownTimer = 0;  ///< decision steps
    int abilityCooldownTimer = 0;

private:
    void Decide() override;

    BrakeAssist* _brakeAssist = nullptr;
    std::shared_ptr<const RaceCarState> _raceCarState;
    int _numberOfLaps = 0;
    std::optional<BotAIStateMachine> _stateMachine;
    BotProfileConfig _botProfile;
    Random* _draws = nullptr;

public:
    Event<int> OnBotSendEmoji;   ///< a DecideUseEmojiAction::Emoji
    Event<int> OnBotUseAbility;  ///< a slot of the bot's deck
};

}  // namespace velkor
