#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "metagame/replies/profile_response.h"

namespace velkor {

class PrivateProfile;

/// The first-time-user steps that the player has completed.
class FTUEProfile {
public:
    explicit FTUEProfile(const ProfileResponse::FTUEProfile& reply);
    FTUEProfile(const FTUEProfile&) = delete;
    FTUEProfile& operator=(const FTUEProfile&) = delete;

    const std::vector<std::string>& CompletedSteps() const { return _completedSteps; }
    bool IsStepFinished(std::string_view step) const;
    bool HasCompletedSteps(const std::vector<std::string>& steps) const;

    /// Only here; each step tells the server itself.
    void CompleteStep(std::string step);

    /// Lets the player's first race complete its step.
    void RegisterPrivateProfileEvents(const PrivateProfile& profile);

private:
    std::vector<std::string> _completedSteps;
    Subscription _raceCount;
};

}  // namespace velkor
