/*
 * Describes billing products and derives the price expected for each from a tier number. `IapId`
 * is the catalogue's form of the `IIapId` interface: its price goes through `TierToCents`, and its
 * product id depends on the running platform.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace velkor {

enum class IapType { Consumable, NonConsumable, Subscription };
VELKOR_ENUM_NAMES(IapType, Consumable, NonConsumable, Subscription);

/// A billing product, as the store sees it.
class IIapId {
public:
    virtual ~IIapId() = default;

    virtual int ExpectedPriceTier() const = 0;
    virtual double ExpectedPriceDollars() const = 0;

    /// Its id at the billing service.
    virtual std::string Product() const = 0;

    virtual IapType Type() const = 0;
};

/// A billing product of the catalogue.
struct IapId final : IIapId {
    static constexpr std::string_view RunningPlatform = "linux";

    struct PlatformId {
        std::string platform;
        std::string id;

        void Fields(auto& field) {
            field("platform", platform);
            field("id", id);
        }
    };

    int expectedPriceTier = 0;
    IapType type = IapType::Consumable;
    std::string defaultId;
    // The first entry for `RunningPlatform` wins; with none, `Product` gives `defaultId`.
    std::vector<PlatformId> platformIds;

    // Prices end one cent below the dollar: tier 10 gives 999, and tier 51, the first from the
    // table, gives 5499. Tiers of zero or less give 0, and those past the table's end get its last
    // price, 99999.
    static int TierToCents(int tier);
    static double TierToDollars(int tier) { return TierToCents(tier) / 100.0; }

    int ExpectedPriceTier() const override { return expectedPriceTier; }
    double ExpectedPriceDollars() const override { return TierToDollars(expectedPriceTier); }
    std::string Product() const override;
    IapType Type() const override { return type; }

    void Fields(auto& field) {
        field("expectedPriceTier", expectedPriceTier);
        field("type", type);
        field("defaultId", defaultId);
        field("platformIds", platformIds);
    }
};

}  // namespace velkor
