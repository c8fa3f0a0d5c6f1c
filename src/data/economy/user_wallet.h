#pragma once

#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "data/economy/currency_data.h"
#include "data/economy/generic_currency.h"
#include "data/store/buyer.h"
#include "engine/core/event.h"

namespace velkor {

class ConfigDatabase;

/// The player's balances as their record holds them, read and changed in place: a view, which holds no
/// amount of its own. A currency without an entry is at 0.
class UserWallet final : public IWallet {
public:
    /// The new balance, then the change.
    using CurrencyChanged = std::function<void(int, int)>;

    /// Both must outlive it.
    UserWallet(const ConfigDatabase& catalogue, CurrencyAmounts& currency);
    /// A wallet that holds its own balances, for a buyer who has no record.
    UserWallet(std::shared_ptr<const ConfigDatabase> catalogue, CurrencyAmounts currency);
    UserWallet(const UserWallet&) = delete;
    UserWallet& operator=(const UserWallet&) = delete;

    const CurrencyAmounts& Currency() const { return *_currency; }
    int GetCurrencyAmount(UniqueId id) const override { return AmountIn(*_currency, id); }
    /// The balance of a currency in amounts that no wallet reads.
    static int AmountIn(const CurrencyAmounts& held, UniqueId id);

    /// The first balance of the kind.
    int GetSoftCurrency() const;
    int GetHardCurrency() const;

    /// An id that the catalogue lacks is of no kind.
    std::vector<GenericCurrency> GetCurrencies(CurrencyType kind) const;
    std::vector<GenericCurrency> GetCurrencyByType(CurrencyType kind, const CurrencyAmounts& amounts) const;
    std::vector<UniqueId> GetCurrencyIdsByType(CurrencyType kind, std::span<const UniqueId> ids) const;

    bool HasEnoughCurrency(UniqueId id, int amount) const override;
    bool HasEnoughCurrency(const IBuyable& buyable) const override;
    bool HasEnoughCurrency(const IBuyable& buyable, std::span<const UniqueId> currencyIdsToIgnoreCost) const;
    bool HasEnoughCurrency(std::span<const std::shared_ptr<const IBuyable>> buyables) const override;
    bool HasEnoughCurrencyType(CurrencyType kind, const BuyableInfo& buyInfo) const;

    /// A negative delta may take the balance below 0.
    void GiveCurrencyReward(UniqueId id, int delta);
    void GiveCurrencyReward(const CurrencyReward& reward);

    bool DebitCurrency(UniqueId id, int amount) override;

    /// Stops at the first currency that falls short, and does not give back what it took before.
    bool DebitCurrency(const IBuyable& buyable) override;

    /// Subscribing changes no balance, so a reader of the wallet may.
    [[nodiscard]] Subscription RegisterCurrencyChanged(UniqueId id, CurrencyChanged callback) const;
    void TriggerCurrencyChangedEvent(UniqueId id, int delta);

private:
    bool IsOfKind(UniqueId id, CurrencyType kind) const;
    int FirstBalanceOf(CurrencyType kind) const;

    std::shared_ptr<const ConfigDatabase> _keptCatalogue;
    CurrencyAmounts _ownCurrency;
    const ConfigDatabase* _configDatabase;
    CurrencyAmounts* _currency;
    mutable std::unordered_map<UniqueId, Event<int, int>> _onCurrencyChanged;
};

}  // namespace velkor
