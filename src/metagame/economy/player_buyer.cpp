/*
 * Carries the store's orders over to the player's actions: an order in the game's currencies is
 * both charged and granted in `Pay`, so `Buy` has work left only for a billing order.
 */
#include "metagame/economy/player_buyer.h"

#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"

namespace velkor {

PlayerBuyer::PlayerBuyer(std::shared_ptr<PlayerActions> actions) : _actions(std::move(actions)) {}

UniqueId PlayerBuyer::Id() const {
    return _actions->Profile().publicId;
}

const IWallet& PlayerBuyer::Wallet() const {
    return _actions->Profile().userWallet;
}

int PlayerBuyer::StateHash() const {
    return _actions->Profile().SoftCurrency() ^ _actions->Profile().HardCurrency();
}

bool PlayerBuyer::Pay(Order& order, std::string& reason) {
    ActionOutcome bought = _actions->Buy(*order.buyable);
    if (!bought.Done()) {
        // A refused order keeps its `granted` as it was, and `reason` takes over the rule's own
        // words.
        reason = std::move(bought.refusal->why);
        return false;
    }
    order.granted = std::move(bought.granted);
    return true;
}

void PlayerBuyer::Buy(Order& order) {
    // Paying in the game's currencies granted the purchase already.
    if (order.currency != StoreCurrency::Iap) return;
    order.granted = _actions->TakeBilled(*order.buyable).granted;
}

}  // namespace velkor
