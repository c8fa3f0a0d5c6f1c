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
        Advance(_overtakeCountdown, Emoji::Sunglasses, Emoji::Joy);
        Advance(_lostPositionCountdown, Emoji::Cry, Emoji::Surprise);
    } else if (rank < _previousPosition) {
        if (rank == 1) _overtakeCountdown = EmojiActivationDelay;
        _lostPositionCountdown = Stopped;
    } else {
        if (rank == 5 || rank == 6) _lostPositionCountdown = EmojiActivationDelay;
        _overtakeCountdown = Stopped;
    }
    _previousPosition = rank;
}

void DecideUseEmojiAction::Advance(int& countdown, Emoji either, Emoji other) {
    if (countdown == Stopped || --countdown != Stopped) return;
    _bot.OnBotSendEmoji.Raise(static_cast<int>(Service<Random>().Range(0, 2) == 0 ? either : other));
    _bot.ResetEmojiCooldown();
}

void DecideUseAbilityAction::Run() {
    if (_bot.abilityCooldownTimer > 0) {
        --_bot.abilityCooldownTimer;
        return;
    }
    const int slot = Service<Random>().Range(0, AbilityCount);
    if (Suits(static_cast<Ability>(slot))) _bot.OnBotUseAbility.Raise(slot);
    _bot.ResetAbilityCooldown();
}

bool DecideUseAbilityAction::Suits(Ability ability) const {
    if (ability == Ability::Spike) return _bot.Rank() <= WorstRankForSpikes;
    if (ability == Ability::EMP) return true;
    const CurveInfo curve = _bot.Car().CenterTrack().GetCurve();
    return !curve.IsInside() && curve.distance > MinStraightForNitro;
}

}  // namespace velkor
