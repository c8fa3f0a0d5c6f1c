#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/world.h"
#include "platform/system/native_bridge.h"

namespace velkor {

/// Plays the billing component behind the native bridge. No money is involved. It always answers on a later
/// frame, in the text records that a real one would send.
class BillingStandIn {
public:
    static constexpr const char* Component = "billing";
    static constexpr const char* Receiver = "KelvoBillingManagerBinding";

    enum class Outcome { Succeed, Cancel, Fail, StaySilent };
    /// "succeed", "cancel", "fail" or "silent"; any other name throws `std::invalid_argument`.
    static Outcome ParseOutcome(std::string_view name);

    /// A purchase as the seller hears of it.
    struct Receipt {
        std::string playerId;  ///< as the game last set it
        std::string productId;
        std::string orderId;
    };
    /// Tells the seller of a purchase before the game hears that it succeeded, and says whether the seller
    /// took it; one it did not take fails.
    using Reporter = std::function<Task<bool>(Receipt)>;

    BillingStandIn();

    /// Sends any message in the next frame.
    void Send(std::string method, std::string record);

    Outcome outcome = Outcome::Succeed;         ///< of the purchases to come
    bool available = true;                      ///< whether billing starts
    std::map<std::string, std::string> prices;  ///< display texts by product id; "$0.99" for the rest
    Reporter reporter;                          ///< none takes every purchase

private:
    struct Purchase {
        std::string orderId;
        std::string token;
    };

    void Start(const Json& productIds);
    void Buy(const std::string& productId, bool isSubscription);
    Task<> Report(std::string productId, bool isSubscription);
    void Consume(const std::string& productId);
    std::string ProductRecord(const std::string& productId) const;
    void Deliver();

    std::vector<std::string> _products;
    std::map<std::string, Purchase> _owned;  ///< by product id
    std::vector<std::pair<std::string, std::string>> _outbox;
    bool _payingUser = false;
    std::string _playerId;
    Subscription _frame;
};

}  // namespace velkor
