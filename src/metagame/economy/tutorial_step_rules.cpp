#include <algorithm>
#include <array>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/progression/ftue_config.h"
#include "data/race/tour_data.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/player_trophies.h"

namespace velkor::ProgressRules {
namespace {

/// What the record holds that a condition reads.
struct StepEvidence {
    const ProfileRecord& record;
    const ConfigDatabase& catalogue;
    bool raceDue;

    TrophiesReading Trophies() const { return PlayerTrophies::Reading(record.playerTrophies, catalogue); }
    /// Whether the level that the record holds of a part of an owned car passes `test`.
    bool AnyOwnedPart(auto&& test) const {
        return std::ranges::any_of(record.cars, [&](const ProfileRecord::CarResponse& car) {
            return std::ranges::any_of(car.parts,
                                       [&](const auto& part) { return test(part.first, part.second); });
        });
    }
};

struct StepCondition {
    std::string_view step;
    bool (*met)(const StepEvidence&);
    std::string_view refusal;
};

constexpr std::array Conditions = {
    StepCondition{"SetNameStep", [](const StepEvidence& e) { return e.record.nameChosen; },
                  "The player has not chosen a name yet"},
    // The step is done as the first online race ends, or at once with a prize of the trophy road to collect.
    // The race server reports the end of every race of the player's own, the tutorial's races none, over
    // another channel than the game's: a race that the player was matched into and whose report is still due
    // counts too.
    StepCondition{"FirstOnlineMatchStep",
                  [](const StepEvidence& e) {
                      return !e.record.recentMatches.empty() || e.raceDue ||
                             std::ranges::any_of(e.catalogue.TrophyRoadRewards(), [&](const auto& reward) {
                                 return TrophyRoadRewardCollectable(e.record, e.catalogue, *reward);
                             });
                  },
                  "The player has not raced yet"},
    StepCondition{"StageUpStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedPart([](CarPartIdentifier part, int level) {
                          return std::ranges::count(GetModulePartIdentifiers(), part) > 0 &&
                                 level >= CarPartBaseData::Item::StageUpAbsoluteLevel;
                      });
                  },
                  "No module is staged up yet"},
    StepCondition{"CarLevelUpStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedPart([](CarPartIdentifier part, int level) {
                          return part == CarPartIdentifier::master && level > 0;
                      });
                  },
                  "No car has levelled up yet"},
    // The abilities' hint is shown to a car past its first level.
    StepCondition{"SpikesStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedPart([](CarPartIdentifier part, int level) {
                          return part == CarPartIdentifier::master && level > 1;
                      });
                  },
                  "No car has its abilities yet"},
    StepCondition{"GlobalTrophyRoadStep",
                  [](const StepEvidence& e) {
                      return std::ranges::any_of(e.catalogue.TrophyRoadRewards(), [&](const auto& reward) {
                          return TrophyRoadRewardReached(e.record, e.catalogue, *reward);
                      });
                  },
                  "No prize of the trophy road is reached yet"},
    // Its reward pays for the refill that the step leads to: with a tank that is not empty there is none.
    StepCondition{"OutOfFuelStep",
                  [](const StepEvidence& e) {
                      const auto model = e.catalogue.Cars().Get(e.record.activeCarId);
                      return model && OutOfFuelStepApplies(*MakeCar(model, e.record, e.catalogue),
                                                           e.record.activeCarId);
                  },
                  "The car still has fuel"},
    StepCondition{"TourPromotionPopUpStep",
                  [](const StepEvidence& e) {
                      const auto first = e.catalogue.GetFirstTour();
                      return first && e.Trophies().GetHighestUnlockedTour() > first->config->tour;
                  },
                  "The player has reached no tour past the first"},
};

}  // namespace

ActionOutcome MayPayTutorialStep(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                 const FTUEStepListings& steps, std::string_view stepId, bool raceDue) {
    if (!TutorialStepRewards(steps, stepId)) return ActionOutcome::Unknown("There is no such step");
    // The entry steps run one after the other, in the configuration's order.
    const auto& completed = record.ftue.completedSteps;
    const auto entry = std::ranges::find(steps.entry, stepId, &FTUEStepListing::key);
    const auto done = [&](const FTUEStepListing& step) {
        return std::ranges::count(completed, step.key) > 0;
    };
    if (entry != steps.entry.end() && !std::all_of(steps.entry.begin(), entry, done))
        return ActionOutcome::NotAllowed("An earlier step of the tutorial is not done yet");
    const auto condition = std::ranges::find(Conditions, stepId, &StepCondition::step);
    if (condition != Conditions.end() && !condition->met(StepEvidence{record, catalogue, raceDue}))
        return ActionOutcome::NotAllowed(std::string(condition->refusal));
    return {};
}

}  // namespace velkor::ProgressRules
