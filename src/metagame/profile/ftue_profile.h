#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "metagame/profile/profile_record.h"

namespace velkor {

/// The first-time-user steps that the player has completed: a view of the record's list, which the economy's
/// rule that pays a step (`ProgressRules::PayTutorialStep`) marks, on the game's copy and the stored one
/// alike.
class FTUEProfile {
public:
    /// The record's steps, which must outlive the view.
    explicit FTUEProfile(const ProfileRecord::FTUEProfile& record) : _record(&record) {}
    FTUEProfile(const FTUEProfile&) = delete;
    FTUEProfile& operator=(const FTUEProfile&) = delete;

    const std::vector<std::string>& CompletedSteps() const { return _record->completedSteps; }
    bool IsStepFinished(std::string_view step) const;
    bool HasCompletedSteps(const std::vector<std::string>& steps) const;

private:
    const ProfileRecord::FTUEProfile* _record;
};

}  // namespace velkor
