#include "backend/routes/tutorial_step_check.h"

#include <algorithm>
#include <array>

#include "backend/player/player_record.h"
#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

/// What the record holds that a condition reads.
struct StepEvidence {
    const ConfigDatabase& catalogue;
    const PlayerRecord& record;
    const PrivateProfile& profile;

    bool AnyOwnedCar(auto&& test) const {
        return std::ranges::any_of(profile.inventory.GetAllCars(),
                                   [&](const auto& car) { return car->Owned() && test(*car); });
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
    // The race server reports the end of every race of the player's own; the tutorial's races are none.
    StepCondition{"FirstOnlineMatchStep",
                  [](const StepEvidence& e) { return !e.profile.recentMatches.empty(); },
                  "The player has not raced yet"},
    StepCondition{"StageUpStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedCar([](const CarItem& car) {
                          return std::ranges::any_of(GetModulePartIdentifiers(), [&](CarPartIdentifier part) {
                              return car.GetCurrentAbsoluteLevel(part) >=
                                     CarPartBaseData::Item::StageUpAbsoluteLevel;
                          });
                      });
                  },
                  "No module is staged up yet"},
    StepCondition{"CarLevelUpStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedCar([](const CarItem& car) {
                          return car.GetCurrentAbsoluteLevel(CarPartIdentifier::master) > 0;
                      });
                  },
                  "No car has levelled up yet"},
    // The abilities' hint is shown to a car past its first level.
    StepCondition{"SpikesStep",
                  [](const StepEvidence& e) {
                      return e.AnyOwnedCar([](const CarItem& car) {
                          return car.GetCurrentAbsoluteLevel(CarPartIdentifier::master) > 1;
                      });
                  },
                  "No car has its abilities yet"},
    StepCondition{"GlobalTrophyRoadStep",
                  [](const StepEvidence& e) {
                      const int reach = e.profile.playerTrophies.MaxPlayerTrophies();
                      return std::ranges::any_of(e.profile.trophyRoadRewardItems, [&](const auto& entry) {
                          return entry.second.data->config->trophies <= reach;
                      });
                  },
                  "No prize of the trophy road is reached yet"},
    // Its reward pays for the refill that the step leads to: with a tank that is not empty there is none.
    StepCondition{"OutOfFuelStep",
                  [](const StepEvidence& e) {
                      const auto car = e.profile.ActiveCar();
                      return car && car->NeedsRefuelling();
                  },
                  "The car still has fuel"},
    StepCondition{"TourPromotionPopUpStep",
                  [](const StepEvidence& e) {
                      const auto first = e.catalogue.GetFirstTour();
                      return first && e.profile.playerTrophies.GetHighestUnlockedTour() > first->config->tour;
                  },
                  "The player has reached no tour past the first"},
};

}  // namespace

std::optional<std::string_view> UnmetTutorialStep(const ConfigDatabase& catalogue, const PlayerRecord& record,
                                                  const PrivateProfile& profile, std::string_view stepId) {
    const auto condition = std::ranges::find(Conditions, stepId, &StepCondition::step);
    if (condition == Conditions.end()) return std::nullopt;
    if (condition->met(StepEvidence{catalogue, record, profile})) return std::nullopt;
    return condition->refusal;
}

}  // namespace velkor
