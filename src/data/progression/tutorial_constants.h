#pragma once

#include <string>

#include "foundation/text/localizer.h"
#include "foundation/unique_id.h"

/// What is fixed about the two tutorial races. The race controller tells them apart by match id.
namespace velkor::TutorialConstants {

inline constexpr UniqueId IntroRaceTutorialMatchId{"be2e33e4-1481-4407-8111-00f44646f08d"};
inline constexpr UniqueId FirstRaceTutorialMatchId{"76ae6070-1ea0-4556-8fe6-d657bbc0ede9"};
inline constexpr UniqueId CoachCarId{"a95ac27a-e2cc-2411-caf8-c1888ce897f2"};

inline std::string CoachName() {
    return LocalizedText("ftue.coach_name");
}

}  // namespace velkor::TutorialConstants
