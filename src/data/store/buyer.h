#pragma once

#include <memory>
#include <span>
#include <string>

#include "data/store/buyable.h"

namespace velkor {

class Order;
class OrderCollection;

/// The balances that the store takes payment from. A buyable's price is always its discounted cost.
class IWallet {
public:
    virtual ~IWallet() = default;

    virtual int GetCurrencyAmount(UniqueId id) const = 0;

    virtual bool HasEnoughCurrency(UniqueId id, int amount) const = 0;
    virtual bool HasEnoughCurrency(const IBuyable& buyable) const = 0;

    /// For all of them together.
    virtual bool HasEnoughCurrency(std::span<const std::shared_ptr<const IBuyable>> buyables) const = 0;

    /// False when the wallet cannot pay.
    virtual bool DebitCurrency(UniqueId id, int amount) = 0;
    virtual bool DebitCurrency(const IBuyable& buyable) = 0;
};

/// The player, as the store sees them.
class IBuyer {
public:
    virtual ~IBuyer() = default;

    virtual UniqueId Id() const = 0;
    /// What the store reads to tell whether an order can be paid.
    virtual const IWallet& Wallet() const = 0;
    virtual OrderCollection& Orders() = 0;

    /// A buyer who refuses may say why.
    virtual bool CanBuy(const IBuyable& buyable, std::string& reason) const = 0;

    /// Pays for an order in the game's currencies, or for a free one. A buyer who refuses says why, and has
    /// changed nothing.
    virtual bool Pay(Order& order, std::string& reason) = 0;
    /// Takes the rewards of a claimed order, those that paying for it has not given already, and keeps what
    /// it was given on the order.
    virtual void Buy(Order& order) = 0;

    virtual int GetSkipDeliveryCost(TimeSpan remainingTime) const = 0;
    /// Pays the price of claiming an order before its delivery; false when it cannot be paid.
    virtual bool PayToSkip(int cost) = 0;

    /// A VIP's wait for a delivery is divided by the multiplier, and over once `MinTimeToClaim` seconds
    /// remain.
    virtual bool HasVip() const = 0;
    virtual float VipSpeedMultiplier() const = 0;
    virtual int MinTimeToClaim() const = 0;

    /// A summary of what the buyer can spend, stamped on each order that is paid.
    virtual int StateHash() const = 0;
};

}  // namespace velkor
