/*
 * Checks the received configuration and flattens its tables into ordered lists of steps, one list
 * for each moment. MergeSteps walks the funnel's table and then the contextual one, and the
 * Listing overload for the step's type converts each entry.
 */
#include "data/progression/ftue_config.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace velkor {

namespace {

// A navigation step also converts to FTUEStepData, so without the overload below it would come
// here and lose its states.
FTUEStepListing Listing(const std::string& key, const FTUEStepData& step) {
    return {key, CastToRewards(step.rewards), {}};
}

FTUEStepListing Listing(const std::string& key, const FTUENavigationStepData& step) {
    if (!step.states) throw std::invalid_argument("FTUE step " + key + " lists no states");
    return {key, CastToRewards(step.rewards), *step.states};
}

template <typename Table>
std::vector<FTUEStepListing> MergeSteps(const std::string& kind, const Table& funnel,
                                        const Table& contextual) {
    std::vector<FTUEStepListing> merged;
    for (const Table* table : {&funnel, &contextual}) {
        // An absent table throws, while an empty one merely adds no steps.
        if (!*table)
            throw std::invalid_argument("The FTUE configuration lacks a table of " + kind + " steps");
        for (const auto& [key, step] : **table) {
            // Looks only among the steps merged so far for this kind, so entry and popUp may use
            // the same key. A repeat is logged and skipped, and the merge goes on.
            if (std::ranges::count(merged, key, &FTUEStepListing::key) > 0) {
                Log::Error("Duplicate FTUE key: {}", key);
            } else {
                merged.push_back(Listing(key, step));
            }
        }
    }
    return merged;
}

}  // namespace

FTUEStepListings FTUEConfig::ParseData() const {
    return {
        .entry = MergeSteps("entry", _data.funnel.entry, _data.contextual.entry),
        .navigation = MergeSteps("navigation", _data.funnel.navigation, _data.contextual.navigation),
        .popUp = MergeSteps("popUp", _data.funnel.popUp, _data.contextual.popUp),
    };
}

}  // namespace velkor
