/*
 * Looks steps up by exact name in the record's list, one linear search for each.
 */
#include "metagame/profile/ftue_profile.h"

#include <algorithm>

namespace velkor {

bool FTUEProfile::IsStepFinished(std::string_view step) const {
    return std::ranges::find(CompletedSteps(), step) != CompletedSteps().end();
}

bool FTUEProfile::HasCompletedSteps(const std::vector<std::string>& steps) const {
    // An empty list of steps counts as completed.
    return std::ranges::all_of(steps, [this](const std::string& step) { return IsStepFinished(step); });
}

}  // namespace velkor
