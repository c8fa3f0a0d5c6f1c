/*
 * Lets a bot send emojis and use abilities by raising events on it, timed by counters that fall by
 * one per run. Both actions first wait out a cooldown kept on the bot. The emoji action also
 * remembers the last place it saw, and counts down only while that place holds.
 */
#include "race/bots/decision_actions.h"

#include "car/car.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "race/bots/state_machine_bot_handler.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr int EmojiActivationDelay = 150;  // steps
constexpr int AbilityCount = 3;
constexpr int WorstRankForSpikes = 4;
constexpr float MinStraightForNitro = 70.0f;  // m

}  // namespace

void DecideUseEmojiAction::Run() {
    if (_bot.emojiCooldownTimer > 0) {
        --_bot.emojiCooldownTimer;
        return;
    }

    const int rank = _bot.Rank();
    if (rank == _previousPosition) {
        Advance(_overtakeCountdown, ChooseOvertakeEmoji);
        Advance(_lostPositionCountdown, ChooseLostPositionEmoji);
    } else if (rank < _previousPosition) {
        // Only first place starts the gloating; a rise from fifth to third merely calls off the
        // lament.
        if (rank == 1) _overtakeCountdown = EmojiActivationDelay;
        _lostPositionCountdown = Stopped;
    } else {
        if (rank == 5 || rank == 6) _lostPositionCountdown = EmojiActivationDelay;
        _overtakeCountdown = Stopped;
    }
    _previousPosition = rank;
}

DecideUseEmojiAction::Emoji DecideUseEmojiAction::ChooseOvertakeEmoji(Random& draws) {
    return draws.Range(0, 2) == 0 ? Emoji::Sunglasses : Emoji::Joy;
}

DecideUseEmojiAction::Emoji DecideUseEmojiAction::ChooseLostPositionEmoji(Random& draws) {
    return draws.Range(0, 2) == 0 ? Emoji::Cry : Emoji::Surprise;
}

void DecideUseEmojiAction::Advance(int& countdown, Emoji (*choose)(Random&)) {
    // From 150, a countdown passes 0 and reaches Stopped in the 151st run with an unchanged place.
    // It then stays there, so the emoji is sent once.
    if (countdown == Stopped || --countdown != Stopped) return;
    _bot.OnBotSendEmoji.Raise(static_cast<int>(choose(_bot.Draws())));
    _bot.ResetEmojiCooldown();
}

void DecideUseAbilityAction::Run() {
    if (_bot.abilityCooldownTimer > 0) {
        --_bot.abilityCooldownTimer;
        return;
    }
    if (const Ability next = DecideNextAbility(); Suits(next))
        _bot.OnBotUseAbility.Raise(static_cast<int>(next));
    // The cooldown restarts even when the ability did not suit, so a poor draw is not replaced at
    // once.
    _bot.ResetAbilityCooldown();
}

DecideUseAbilityAction::Ability DecideUseAbilityAction::DecideNextAbility() const {
    return static_cast<Ability>(_bot.Draws().Range(0, AbilityCount));
}

bool DecideUseAbilityAction::Suits(Ability ability) const {
    if (ability == Ability::Spike) return _bot.Rank() <= WorstRankForSpikes;
    if (ability == Ability::EMP) return true;
    // What remains is Nitro, which needs a car outside a curve with more than 70 m to go before
    // it.
    const CurveInfo curve = _bot.Car().CenterTrack().GetCurve();
    return !curve.IsInside() && curve.distance > MinStraightForNitro;
}

}  // namespace velkor
