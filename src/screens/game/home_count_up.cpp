/*
 * Holds one race's gains until home counts them up. `Keep` stores them with a weak link to their
 * profile, `For` gives them out only for that same object, and `CountUp` empties the store before
 * raising the events.
 */
#include "screens/game/home_count_up.h"

#include "metagame/profile/private_profile.h"

namespace velkor {

int HomeCountUp::Waiting::Currency(UniqueId currencyId) const {
    int gain = 0;
    for (const Reward& reward : won) {
        std::visit(
            [&]<class Kind>(const Kind& each) {
                // Matches each reward kind derived from `CurrencyReward`, and the rest add
                // nothing. Gains of 50 and 20 in one currency give 70.
                if constexpr (std::derived_from<Kind, CurrencyReward>)
                    if (each.currencyId == currencyId) gain += each.amount;
            },
            reward);
    }
    return gain;
}

int HomeCountUp::Waiting::Trophies() const {
    int change = 0;
    for (const Reward& reward : won) {
        if (const auto* trophies = std::get_if<EloReward>(&reward)) change += trophies->amount;
    }
    return change;
}

void HomeCountUp::Keep(std::shared_ptr<const PrivateProfile> profile, Waiting waiting) {
    _profile = std::move(profile);
    _waiting = std::move(waiting);
}

const HomeCountUp::Waiting* HomeCountUp::For(const PrivateProfile& profile) const {
    const auto kept = _profile.lock();
    // A profile that has been destroyed locks to null, which equals no address, so its gains are
    // never given out.
    return kept.get() == &profile && !_waiting.won.empty() ? &_waiting : nullptr;
}

void HomeCountUp::CountUp(const PrivateProfile& profile) {
    if (!For(profile)) return;
    // Taken out before the events, so a listener that calls `For` already finds nothing waiting,
    // and one that calls `Keep` does not disturb this loop.
    const std::vector<Reward> won = std::exchange(_waiting, {}).won;
    _profile.reset();
    for (const Reward& reward : won) {
        std::visit(
            [&]<class Kind>(const Kind& each) {
                if constexpr (std::derived_from<Kind, CurrencyReward>) {
                    if (each.amount != 0)
                        OnCurrencyCounted(each.currencyId,
                                          profile.userWallet.GetCurrencyAmount(each.currencyId), each.amount);
                } else if constexpr (std::same_as<Kind, EloReward>) {
                    if (each.amount != 0) OnTrophiesCounted(profile.TotalPlayerTrophies(), each.amount);
                }
            },
            reward);
    }
}

void HomeCountUp::Clear() {
    _profile.reset();
    _waiting = {};
}

}  // namespace velkor
