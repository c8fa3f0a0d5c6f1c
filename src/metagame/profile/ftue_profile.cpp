#include "metagame/profile/ftue_profile.h"

#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

FTUEProfile::FTUEProfile(const ProfileRecord::FTUEProfile& reply) {
    for (const std::string& step : reply.completedSteps) CompleteStep(step);
}

bool FTUEProfile::IsStepFinished(std::string_view step) const {
    return std::ranges::find(_completedSteps, step) != _completedSteps.end();
}

bool FTUEProfile::HasCompletedSteps(const std::vector<std::string>& steps) const {
    return std::ranges::all_of(steps, [this](const std::string& step) { return IsStepFinished(step); });
}

void FTUEProfile::CompleteStep(std::string step) {
    if (!IsStepFinished(step)) _completedSteps.push_back(std::move(step));
}

void FTUEProfile::RegisterPrivateProfileEvents(const PrivateProfile& profile) {
    _raceCount = profile.OnRaceCountChanged.Subscribe([this](int count) {
        if (count == 1) CompleteStep("FirstRaceStep");
    });
}

}  // namespace velkor
