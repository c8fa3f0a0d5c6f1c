#include "backend/routes/tutorial_step_check.h"

#include <algorithm>
#include <array>

#include "backend/player/player_record.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/player_trophies.h"

namespace velkor {
namespace {

/// What the record holds that a condition reads.
struct StepEvidence {
    const ConfigDatabase& catalogue;
    const PlayerRecord& record;

    const ProfileRecord& Profile() const { return record.profile; }
    PlayerTrophies Trophies() const { return PlayerTrophies::Reading(Profile().playerTrophies, catalogue); }
    /// Whether the level that the record holds of a part of an owned car passes `test`.
    bool AnyOwnedPart(auto&& test) const {
        return std::ranges::any_of(Profile().cars, [&](const ProfileRecord::CarResponse& car) {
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
    // The race server reports the end of every race of the player's own; the tutorial's races are none. The
    // game completes the step as its race ends, and the report comes over another channel, before or after:
    // a race that matchmaking made for the player and whose report is still due counts too.
    StepCondition{"FirstOnlineMatchStep",
                  [](const StepEvidence& e) {
                      return !e.Profile().recentMatches.empty() || !e.record.matchCars.empty();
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
                      const int reach = e.Trophies().MaxPlayerTrophies();
                      return std::ranges::any_of(e.catalogue.TrophyRoadRewards(), [&](const auto& reward) {
                          return reward->config->trophies <= reach;
                      });
                  },
                  "No prize of the trophy road is reached yet"},
    // Its reward pays for the refill that the step leads to: with a tank that is not empty there is none.
    StepCondition{"OutOfFuelStep",
                  [](const StepEvidence& e) {
                      const auto model = e.catalogue.Cars().Get(e.Profile().activeCarId);
                      return model && ProgressRules::OutOfFuelStepApplies(
                                          *MakeCar(model, e.Profile(), e.catalogue), e.Profile().activeCarId);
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

std::optional<std::string_view> UnmetTutorialStep(const ConfigDatabase& catalogue, const PlayerRecord& record,
                                                  std::string_view stepId) {
    const auto condition = std::ranges::find(Conditions, stepId, &StepCondition::step);
    if (condition == Conditions.end()) return std::nullopt;
    if (condition->met(StepEvidence{catalogue, record})) return std::nullopt;
    return condition->refusal;
}

}  // namespace velkor
