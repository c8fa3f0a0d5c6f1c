/*
 * Checks, grants and debits currency in a map of balances that may belong to someone else. Changes
 * made by the wallet go through GiveCurrencyReward, which writes the map and then tells the
 * currency's subscribers. Questions about a kind of currency are answered by looking the id up in
 * the catalogue, since the map holds only ids and amounts.
 */
#include "data/economy/user_wallet.h"

#include <algorithm>
#include <cstdint>

#include "data/config_database.h"

namespace velkor {

UserWallet::UserWallet(const ConfigDatabase& catalogue, CurrencyAmounts& currency)
    : _configDatabase(&catalogue), _currency(&currency) {}

// Members are initialized in the order of their declaration. The two pointers refer to the two
// owned members, so those must stay declared first; otherwise `get()` would run on a pointer not
// yet constructed.
UserWallet::UserWallet(std::shared_ptr<const ConfigDatabase> catalogue, CurrencyAmounts currency)
    : _keptCatalogue(std::move(catalogue)),
      _ownCurrency(std::move(currency)),
      _configDatabase(_keptCatalogue.get()),
      _currency(&_ownCurrency) {}

// Looks up with `find` because `held` is const and a missing entry has to read as 0 without being
// added.
int UserWallet::AmountIn(const CurrencyAmounts& held, UniqueId id) {
    const auto found = held.find(id);
    return found == held.end() ? 0 : found->second;
}

int UserWallet::GetSoftCurrency() const {
    return FirstBalanceOf(CurrencyType::Soft);
}

int UserWallet::GetHardCurrency() const {
    return FirstBalanceOf(CurrencyType::Hard);
}

std::vector<GenericCurrency> UserWallet::GetCurrencies(CurrencyType kind) const {
    return GetCurrencyByType(kind, *_currency);
}

std::vector<GenericCurrency> UserWallet::GetCurrencyByType(CurrencyType kind,
                                                           const CurrencyAmounts& amounts) const {
    std::vector<GenericCurrency> found;
    for (const auto& [id, amount] : amounts) {
        if (IsOfKind(id, kind)) found.push_back({id, amount});
    }
    return found;
}

std::vector<UniqueId> UserWallet::GetCurrencyIdsByType(CurrencyType kind,
                                                       std::span<const UniqueId> ids) const {
    std::vector<UniqueId> found;
    std::ranges::copy_if(ids, std::back_inserter(found), [&](UniqueId id) { return IsOfKind(id, kind); });
    return found;
}

bool UserWallet::HasEnoughCurrency(UniqueId id, int amount) const {
    return GetCurrencyAmount(id) >= amount;
}

bool UserWallet::HasEnoughCurrency(const IBuyable& buyable) const {
    return HasEnoughCurrency(buyable, {});
}

// Compares one line of the price at a time. An ignored currency passes whatever its cost, and an
// empty price is always affordable.
bool UserWallet::HasEnoughCurrency(const IBuyable& buyable,
                                   std::span<const UniqueId> currencyIdsToIgnoreCost) const {
    for (const auto& [id, cost] : buyable.BuyInfo().GetDiscountableCost()) {
        const bool ignored = std::ranges::count(currencyIdsToIgnoreCost, id) > 0;
        if (!ignored && !HasEnoughCurrency(id, cost.Value())) return false;
    }
    return true;
}

bool UserWallet::HasEnoughCurrency(std::span<const std::shared_ptr<const IBuyable>> buyables) const {
    // Costs are summed per currency before comparing: with a balance of 100, two items at 60 pass
    // one by one but fail together at 120. The 64-bit sum keeps many large prices from overflowing
    // an int.
    std::unordered_map<UniqueId, int64_t> totals;
    for (const auto& buyable : buyables) {
        for (const auto& [id, cost] : buyable->BuyInfo().GetDiscountableCost()) totals[id] += cost.Value();
    }
    return std::ranges::all_of(
        totals, [this](const auto& total) { return GetCurrencyAmount(total.first) >= total.second; });
}

// Lines of other kinds are skipped, so a price without this kind returns true.
bool UserWallet::HasEnoughCurrencyType(CurrencyType kind, const BuyableInfo& buyInfo) const {
    for (const auto& [id, cost] : buyInfo.GetDiscountableCost()) {
        if (IsOfKind(id, kind) && !HasEnoughCurrency(id, cost.Value())) return false;
    }
    return true;
}

// A currency without an entry gets one at 0 before the delta is added. The balance changes before
// the event, because subscribers are handed the amount read back from the map.
void UserWallet::GiveCurrencyReward(UniqueId id, int delta) {
    (*_currency)[id] += delta;
    TriggerCurrencyChangedEvent(id, delta);
}

void UserWallet::GiveCurrencyReward(const CurrencyReward& reward) {
    GiveCurrencyReward(reward.currencyId, reward.amount);
}

bool UserWallet::DebitCurrency(UniqueId id, int amount) {
    if (!HasEnoughCurrency(id, amount)) return false;
    GiveCurrencyReward(id, -amount);
    return true;
}

// Debits line by line, so subscribers to the first currency are called while later lines are still
// unpaid.
bool UserWallet::DebitCurrency(const IBuyable& buyable) {
    for (const auto& [id, cost] : buyable.BuyInfo().GetDiscountableCost()) {
        if (!DebitCurrency(id, cost.Value())) return false;
    }
    return true;
}

Subscription UserWallet::RegisterCurrencyChanged(UniqueId id, CurrencyChanged callback) const {
    // The first subscription to an id creates its event, which is why the map is mutable in this
    // const method.
    return _onCurrencyChanged[id].Subscribe(std::move(callback));
}

void UserWallet::TriggerCurrencyChangedEvent(UniqueId id, int delta) {
    // Uses `find` so that a change nobody listens to adds no event.
    const auto found = _onCurrencyChanged.find(id);
    if (found != _onCurrencyChanged.end()) found->second.Raise(GetCurrencyAmount(id), delta);
}

bool UserWallet::IsOfKind(UniqueId id, CurrencyType kind) const {
    const auto currency = _configDatabase->Currencies().Get(id);
    return currency && currency->type == kind;
}

int UserWallet::FirstBalanceOf(CurrencyType kind) const {
    // Takes the first match in the map's order; further currencies of the same kind are not added
    // to it.
    for (const auto& [id, amount] : *_currency) {
        if (IsOfKind(id, kind)) return amount;
    }
    return 0;
}

}  // namespace velkor
