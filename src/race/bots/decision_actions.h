#pragma once

#include "race/bots/bot_ai_action.h"

namespace velkor {

class Random;
class StateMachineBotHandler;

/// Gloats over a lead, or laments a drop to fifth or sixth, once the new place has held for a while.
class DecideUseEmojiAction final : public IBotAIAction {
public:
    enum class Emoji { Sunglasses, Joy, Cry, Surprise };

    explicit DecideUseEmojiAction(StateMachineBotHandler& bot) : _bot(bot) {}
    void Run() override;

private:
    static constexpr int Stopped = -1;

    static Emoji ChooseOvertakeEmoji(Random& draws);
    static Emoji ChooseLostPositionEmoji(Random& draws);
    void Advance(int& countdown, Emoji (*choose)(Random&));

    StateMachineBotHandler& _bot;
    int _previousPosition = -1;
    int _overtakeCountdown = Stopped;  ///< steps
    int _lostPositionCountdown = Stopped;
};

/// Picks an ability at random every so often, and uses it if the moment suits it.
class DecideUseAbilityAction final : public IBotAIAction {
public:
    /// Also the slots of a bot's deck.
    enum class Ability { Nitro, EMP, Spike };

    explicit DecideUseAbilityAction(StateMachineBotHandler& bot) : _bot(bot) {}
    void Run() override;

private:
    Ability DecideNextAbility() const;
    bool Suits(Ability ability) const;

    StateMachineBotHandler& _bot;
};

}  // namespace velkor
