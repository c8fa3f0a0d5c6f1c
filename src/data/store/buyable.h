#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "foundation/unique_id.h"

namespace velkor {

class IBuyable;

/// Amounts by currency id.
using CurrencyAmounts = OrderedMap<UniqueId, int>;

/// Lowers a price.
class IDiscount {
public:
    virtual ~IDiscount() = default;

    virtual int Apply(int cost) const = 0;

    /// For display, such as "25%".
    virtual std::string Format() const = 0;
};

/// A fraction off, rounded in the seller's favour.
class SimpleDiscount final : public IDiscount {
public:
    using Filter = std::function<bool(const IBuyable&)>;

    explicit SimpleDiscount(float fraction, std::vector<Filter> appliesTo = {})
        : value(fraction), filters(std::move(appliesTo)) {}

    float value;
    std::vector<Filter> filters;  ///< for whoever hands the discount out; `Apply` does not ask them

    int Apply(int cost) const override;
    std::string Format() const override;
    std::string ToString() const;
};

/// What one currency of a price comes to.
struct DiscountableCurrency {
    std::optional<int> rawValue;
    std::shared_ptr<const IDiscount> discount;

    bool HasValue() const { return rawValue.has_value(); }
    int OriginalValue() const { return rawValue.value_or(0); }
    int Value() const { return discount ? discount->Apply(OriginalValue()) : OriginalValue(); }
};

/// A price: in the game's currencies, as a billing product, or free.
struct BuyableInfo {
    CurrencyAmounts currencyCost;
    std::string productSku;                  ///< set for a real-money product
    std::optional<int> deliveryTimeSeconds;  ///< from payment to delivery
    std::optional<bool> isFree;              ///< only whether it is set counts
    std::string originalProductSku;
    std::optional<float> valueRatio;
    std::shared_ptr<const IDiscount> discount;  ///< on every currency of the cost

    bool IsIap() const { return !productSku.empty(); }
    TimeSpan DeliveryTime() const { return TimeSpan::FromSeconds(deliveryTimeSeconds.value_or(0)); }

    /// Whether the order is claimed as soon as it is delivered.
    bool AutoClaim() const { return deliveryTimeSeconds.value_or(0) == 0; }

    OrderedMap<UniqueId, DiscountableCurrency> GetDiscountableCost() const;
    std::string ToString() const;

    void Fields(auto& field) {
        field("isFree", isFree);
        field("deliveryTimeSeconds", deliveryTimeSeconds);
        field("productSku", productSku);
        field("originalProductSku", originalProductSku);
        field("valueRatio", valueRatio);
        field("CurrencyCost", currencyCost);
    }
};

/// Anything for sale. Two buyables with one id are the same article.
class IBuyable : public IUniquelyIdentified {
public:
    /// What a claim hands to the buyer.
    virtual std::vector<Reward> Rewards() const = 0;

    virtual const BuyableInfo& BuyInfo() const = 0;
};

}  // namespace velkor
