/*
 * Runs two scripted purchases against a real Store, with a hand-made buyer, pack and product
 * around it. Each test builds a pack, gets a fresh store from OpenStore and awaits the purchase;
 * the second one also waits and claims the order. OpenStore shuts down the store before it, while
 * the component's update drives whichever store was opened last. "Done" in the log tells that a
 * test ran to its end, not that the purchase was granted.
 */
#include "programs/sandbox/store_check/store_test.h"

#include "data/store/order_collection.h"
#include "engine/core/log.h"
#include "engine/scene/waits.h"

namespace velkor::store_check {
namespace {

// Must stay below ClaimAfterSeconds, so that the timed order is due by the time it is claimed: 2 s
// against 3 s.
constexpr int DeliverySeconds = 2;
constexpr double ClaimAfterSeconds = 3.0;

// Being noreturn, it can stand as the whole body of a method that must return a value.
[[noreturn]] void NotImplemented() {
    throw std::logic_error("The method or operation is not implemented");
}

class Iap final : public IIapId {
public:
    int ExpectedPriceTier() const override { return 5; }
    double ExpectedPriceDollars() const override { return 5.0; }
    std::string Product() const override { return "com.sample.game"; }
    IapType Type() const override { return IapType::Consumable; }
};

Reward SoftCurrency(int amount) {
    return CurrencyReward{.amount = amount};
}

class Pack final : public IBuyable {
public:
    Pack(UniqueId id, BuyableInfo buyInfo) : _id(id), _buyInfo(std::move(buyInfo)) {}

    // Rewards are kept as separate entries and not summed. Rewards() hands out a copy, so a caller
    // cannot change the pack through it.
    void AddReward(Reward reward) { _rewards.push_back(reward); }

    UniqueId GetUniqueId() const override { return _id; }
    std::vector<Reward> Rewards() const override { return _rewards; }
    const BuyableInfo& BuyInfo() const override { return _buyInfo; }

private:
    UniqueId _id;
    BuyableInfo _buyInfo;
    std::vector<Reward> _rewards;
};

class Profile final : public IBuyer {
public:
    // Takes hard before soft, the reverse of the order in which the fields are declared.
    Profile(UniqueId id, int hard, int soft) : softCurrency(soft), hardCurrency(hard), _id(id) {}

    UniqueId Id() const override { return _id; }
    const IWallet& Wallet() const override { return _wallet; }
    OrderCollection& Orders() override { return _orders; }
    bool CanBuy(const IBuyable&, std::string&) const override { return true; }
    // Ends in the wallet below, which throws std::logic_error, so an order that gets this far
    // stops the test loudly.
    bool Pay(Order& order, std::string&) override { return _wallet.DebitCurrency(*order.buyable); }
    int GetSkipDeliveryCost(TimeSpan) const override { NotImplemented(); }
    bool PayToSkip(int) override { NotImplemented(); }
    bool HasVip() const override { return false; }
    float VipSpeedMultiplier() const override { return 0.0f; }
    int MinTimeToClaim() const override { return 0; }
    // With 100 soft and 1 hard this gives 101; after a pack worth 110 soft it gives 211.
    int StateHash() const override { return softCurrency ^ hardCurrency; }

    void Buy(Order& order) override {
        // Rewards of other kinds are passed over. The two in MakePack take the soft currency from
        // 100 to 210.
        for (const Reward& reward : order.buyable->Rewards()) {
            if (const auto* soft = std::get_if<CurrencyReward>(&reward)) softCurrency += soft->amount;
        }
    }

    int softCurrency;
    int hardCurrency;

private:
    /// The packs have no price, so the store refuses them before it comes here.
    class UserWallet final : public IWallet {
    public:
        int GetCurrencyAmount(UniqueId) const override { NotImplemented(); }
        bool HasEnoughCurrency(UniqueId, int) const override { NotImplemented(); }
        bool HasEnoughCurrency(const IBuyable&) const override { NotImplemented(); }
        bool HasEnoughCurrency(std::span<const Store::Buyable>) const override { NotImplemented(); }
        bool DebitCurrency(UniqueId, int) override { NotImplemented(); }
        bool DebitCurrency(const IBuyable&) override { NotImplemented(); }
    };

    UniqueId _id;
    UserWallet _wallet;
    OrderCollection _orders;
};

Store::Buyable MakePack(BuyableInfo buyInfo) {
    const auto pack = std::make_shared<Pack>(UniqueId::Generate(), std::move(buyInfo));
    pack->AddReward(SoftCurrency(10));
    pack->AddReward(SoftCurrency(100));
    return pack;
}

}  // namespace

void StoreTest::OnStart() {
    // The returned tasks are not awaited, so OnStart does not wait for either purchase.
    TestPackPurchase();
    TestTimePackPurchase();
}

Task<> StoreTest::TestPackPurchase() {
    const auto pack = MakePack({});
    const auto store = OpenStore();
    store->CanBuy(*pack, StoreCurrency::InGameCurrency);
    store->CanBuy(*pack, StoreCurrency::InGameCurrency);
    co_await store->Buy(pack, StoreCurrency::InGameCurrency);
    Log::Info("Done");
}

Task<> StoreTest::TestTimePackPurchase() {
    const auto pack = MakePack({.deliveryTimeSeconds = DeliverySeconds});
    const auto store = OpenStore();
    store->CanBuy(*pack, StoreCurrency::InGameCurrency);
    const OrderResult result = co_await store->Buy(pack, StoreCurrency::InGameCurrency);
    co_await RealSeconds(ClaimAfterSeconds);
    // A purchase that yields no order leaves nothing to claim, and the test still goes on to log.
    if (result.order) store->ClaimOrder(*result.order);
    Log::Info("Done");
}

std::shared_ptr<Store> StoreTest::OpenStore() {
    if (_store) _store->OnDestroy();
    const auto buyer = std::make_shared<Profile>(UniqueId::Generate(), 1, 100);
    // The member serves the updates, and the returned pointer keeps the store alive for its test
    // even after a later call replaces the member.
    return _store = std::make_shared<Store>(buyer, velkor::Iap::TextPairs{{"userId", buyer->Id().ToString()}},
                                            Store::IapIds{std::make_shared<Iap>()});
}

}  // namespace velkor::store_check
