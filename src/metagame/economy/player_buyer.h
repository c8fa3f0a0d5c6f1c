#pragma once

#include <memory>

#include "data/store/buyer.h"
#include "data/store/order_collection.h"

namespace velkor {

class PlayerActions;

/// The player as the store's order engine sees them. The engine keeps the orders and their timing; what an
/// order costs and gives is the economy's rule, applied through the player's actions: an order in the game's
/// currencies is paid and granted by its purchase's rule as it is paid, and a billing order is granted its
/// product's rule as it is claimed. There is one for each store.
class PlayerBuyer final : public IBuyer {
public:
    explicit PlayerBuyer(std::shared_ptr<PlayerActions> actions);

    UniqueId Id() const override;
    const IWallet& Wallet() const override;
    OrderCollection& Orders() override { return _orders; }
    bool CanBuy(const IBuyable&, std::string&) const override { return true; }
    bool Pay(Order& order, std::string& reason) override;
    void Buy(Order& order) override;
    /// Nothing that the game sells is delivered late, so no claim costs anything.
    int GetSkipDeliveryCost(TimeSpan) const override { return 0; }
    bool PayToSkip(int cost) override { return cost == 0; }
    bool HasVip() const override { return false; }
    float VipSpeedMultiplier() const override { return 1.0f; }
    int MinTimeToClaim() const override { return 10; }
    int StateHash() const override;

private:
    std::shared_ptr<PlayerActions> _actions;
    OrderCollection _orders;
};

}  // namespace velkor
