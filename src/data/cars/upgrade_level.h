#pragma once

#include <optional>
#include <vector>

#include "data/cars/car_params.h"
#include "data/cars/car_part_identifier.h"
#include "data/economy/generic_currency.h"
#include "data/store/buyable.h"

namespace velkor {

/// One entry of a part's upgrade list, bought through the store like anything else.
class UpgradeLevel final : public IBuyable {
public:
    UniqueId id;
    int level = 0;
    int sublevel = 0;  ///< the step inside the level
    std::vector<GenericCurrency> buyInfoCurrency;
    CarParams partParams;  ///< what this entry adds to the car

    /// Not in the file: set when the car receives its configuration.
    UniqueId carId;
    CarPartIdentifier part = CarPartIdentifier::master;

    UniqueId GetUniqueId() const override { return id; }
    const BuyableInfo& BuyInfo() const override;
    std::vector<Reward> Rewards() const override;

    void Fields(auto& field) {
        field("id", id);
        field("level", level);
        field("sublevel", sublevel);
        field("buyInfoCurrency", buyInfoCurrency);
        field("partParams", partParams);
    }

private:
    mutable std::optional<BuyableInfo> _buyInfo;
};

/// The upgrade list of one part; index 0 is what the car comes with.
struct CarPart {
    std::vector<UpgradeLevel> levels;

    int GetMaxAbsoluteLevel() const { return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1; }

    void Fields(auto& field) { field("levels", levels); }
};

}  // namespace velkor
