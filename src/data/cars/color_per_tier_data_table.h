#pragma once

#include "engine/core/ordered_map.h"
#include "engine/math/color.h"

namespace velkor {

/// The colour that the interface gives each tier of car.
struct ColorPerTierDataTable {
    OrderedMap<int, Color> colorPerTier;

    /// Black for a tier without an entry.
    Color GetColorForTier(int tier) const {
        const auto found = colorPerTier.find(tier);
        return found == colorPerTier.end() ? Color::Black : found->second;
    }

    void Fields(auto& field) { field("colorPerTier", colorPerTier); }
};

}  // namespace velkor
