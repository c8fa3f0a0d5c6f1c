/*
 * Answers whether a chest is ready, how many have piled up and what opening one costs, by
 * comparing its date and points with the clock at each call. The chest's type decides which of the
 * two count. Opening moves the date first and then takes the points, since the cap on a daily
 * chest's points depends on the date.
 */
#include "metagame/profile/chest_item.h"

#include <cmath>

#include "foundation/time/app_date_time.h"

namespace velkor {

// The base reads `*chest` before `data` takes the pointer over, so `chest` must not be null.
ChestItem::ChestItem(std::shared_ptr<const ChestData> chest, const ChestResponse& record)
    : BaseItem(*chest),
      data(std::move(chest)),
      tour(record.tour),
      lockedUntil(record.lockedUntil),
      currentUnlockPoints(record.unlockPoints),
      avaiableAdAccelerations(record.avaiableAdAccelerations) {}

std::string ChestItem::Title() const {
    return Type() == ChestType::Clan ? LocalizedText(data->titleKey, level + 1) : data->Title();
}

const ChestRewards& ChestItem::Items() const {
    const auto& tables = data->config.items;
    // With no tables the index is -1, which the cast turns into a huge one that `at` rejects.
    const int index = std::min(Type() == ChestType::Clan ? level : tour, static_cast<int>(tables.size()) - 1);
    return tables.at(static_cast<size_t>(index));
}

int ChestItem::CurrentAccumulated() const {
    if (!PilesUp()) return 0;
    if (!HasDate()) return 1;
    const double elapsed = (AppDateTime::UtcNow() - *lockedUntil).TotalSeconds();
    if (elapsed <= 0.0) return 0;
    // With an unlock time of 3600 s and a maximum of 3, 5400 s past the date gives 2 ready, and
    // 10800 s gives 4, cut to 3.
    const double ready = std::trunc(elapsed / UnlockTime()) + 1;
    return static_cast<int>(std::max(0.0, std::min<double>(ready, MaxAccumulated())));
}

bool ChestItem::IsUnlocking() const {
    if (!PilesUp() && !WaitsToBeStarted()) return false;
    return TimeUntilDate() > TimeSpan::Zero || LacksPoints();
}

TimeSpan ChestItem::RemainingTimeToUnlock() const {
    // An unstarted chest reports its full unlock time, which keeps `CanOpen` false unless that
    // time is zero.
    if (WaitsToBeStarted() && !HasDate()) return TimeSpan::FromSeconds(UnlockTime());
    return PilesUp() || WaitsToBeStarted() ? TimeUntilDate() : TimeSpan::Zero;
}

bool ChestItem::CanOpen() const {
    const bool opensEver = PilesUp() || WaitsToBeStarted() || NeedsPoints();
    return opensEver && !LacksPoints() && RemainingTimeToUnlock() == TimeSpan::Zero;
}

void ChestItem::UnlockNow() {
    lockedUntil = AppDateTime::UtcNow();
}

void ChestItem::UpdateUnlockPoints(int delta) {
    const int old = currentUnlockPoints;
    if (NeedsPoints()) currentUnlockPoints += delta;
    if (Type() == ChestType::Daily)
        currentUnlockPoints =
            std::max(0, std::min(currentUnlockPoints, CurrentAccumulated() * UnlockPoints()));
    // Reports the change after the cap: at 10 points a chest with 2 ready, 15 plus 10 is cut to
    // 20, a change of 5.
    OnUnlockPointsChanged(currentUnlockPoints, currentUnlockPoints - old);
}

void ChestItem::UpdateAfterOpen() {
    if (PilesUp()) lockedUntil = DateAfterOpening();
    if (NeedsPoints()) UpdateUnlockPoints(-UnlockPoints());
}

TimeSpan ChestItem::TimeUntilDate() const {
    // Never negative, as `CanOpen` tests for exactly zero.
    return HasDate() ? std::max(*lockedUntil - AppDateTime::UtcNow(), TimeSpan::Zero) : TimeSpan::Zero;
}

DateTime ChestItem::DateAfterOpening() const {
    const DateTime now = AppDateTime::UtcNow();
    if (!HasDate() || MaxAccumulated() < 2) return now.AddSeconds(UnlockTime());
    // Moving the date on by one unlock time takes one chest off the pile and keeps the progress
    // towards the next.
    if (CurrentAccumulated() < MaxAccumulated()) return lockedUntil->AddSeconds(UnlockTime());

    // The time that passed while the pile was full is not kept.
    return now.AddSeconds(-(MaxAccumulated() - 2.0) * UnlockTime());
}

}  // namespace velkor
