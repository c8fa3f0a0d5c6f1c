/*
 * Turns the configuration's step listings into live step objects. A listing's key is looked up in
 * a static table of maker functions, the object made is checked against the kind that its table of
 * the configuration calls for, and the result is filed in a list for entry and pop-up steps or in
 * a map by game state for navigation steps. An unknown key costs that one listing, while a step of
 * the wrong kind or an unknown state ends the whole parse. The steps keep references to the
 * contexts named in the dependencies, so those contexts must outlive them.
 */
#include "progression/ftue/ftue_steps.h"

#include <map>
#include <stdexcept>

#include "data/progression/ftue_config.h"
#include "engine/core/log.h"
#include "progression/ftue/car_level_up_step.h"
#include "progression/ftue/entry_steps.h"
#include "progression/ftue/global_trophy_road_step.h"
#include "progression/ftue/navigation_steps.h"
#include "progression/ftue/pop_up_steps.h"
#include "progression/ftue/stage_up_step.h"

namespace velkor {
namespace {

using Maker = std::shared_ptr<IFTUEStep> (*)(const AFTUEStepDependencies&);

// Gives every step class a maker of one signature, so that plain function pointers can fill the
// table.
template <class TStep>
std::shared_ptr<IFTUEStep> MakeStep(const AFTUEStepDependencies& dependencies) {
    return std::make_shared<TStep>(dependencies);
}

/// Every step class, by the name that the configuration gives it.
const std::map<std::string, Maker, std::less<>>& StepClasses() {
    // Built on the first call and shared by every later one. A step class that is missing here
    // cannot be listed in the configuration, however complete its code is.
    static const std::map<std::string, Maker, std::less<>> classes = {
        {"IntroStep", MakeStep<IntroStep>},
        {"FirstRaceStep", MakeStep<FirstRaceStep>},
        {"SetNameStep", MakeStep<SetNameStep>},
        {"FirstOnlineMatchStep", MakeStep<FirstOnlineMatchStep>},
        {"SpikesStep", MakeStep<SpikesStep>},
        {"SocialMediaStep", MakeStep<SocialMediaStep>},
        {"StageUpStep", MakeStep<StageUpStep>},
        {"CarLevelUpStep", MakeStep<CarLevelUpStep>},
        {"GlobalTrophyRoadStep", MakeStep<GlobalTrophyRoadStep>},
        {"OutOfFuelStep", MakeStep<OutOfFuelStep>},
        {"TourPromotionPopUpStep", MakeStep<TourPromotionPopUpStep>},
    };
    return classes;
}

template <class TKind>
std::shared_ptr<TKind> Create(const FTUEStepListing& listing, const AFTUEStepDependencies& dependencies) {
    const std::shared_ptr<IFTUEStep> step = CreateFTUEStepInstance(listing.key, dependencies);
    // The failed lookup has already been logged, so the caller just passes over the listing.
    if (!step) return nullptr;
    // The cast has to be dynamic, because the kinds derive virtually from IFTUEStep and a static
    // downcast from a virtual base does not compile. GlobalTrophyRoadStep, say, is a navigation
    // step: listed as an entry step it casts to null and throws.
    auto kind = std::dynamic_pointer_cast<TKind>(step);
    if (!kind) throw std::invalid_argument("FTUE step " + listing.key + " is listed under the wrong table");
    return kind;
}

}  // namespace

std::shared_ptr<IFTUEStep> CreateFTUEStepInstance(const std::string& stepName,
                                                  const AFTUEStepDependencies& dependencies) {
    const auto found = StepClasses().find(stepName);
    if (found == StepClasses().end()) {
        Log::Error("Tried parsing FTUE step named {} but could not", stepName);
        return nullptr;
    }
    return found->second(dependencies);
}

FTUESteps::FTUESteps(EntryStepList entry, NavigationStepMap navigation, PopUpStepList popUp)
    : _cachedNavigationSteps(std::move(navigation)),
      _cachedEntrySteps(std::move(entry)),
      _cachedPopUpSteps(std::move(popUp)) {}

FTUESteps FTUESteps::ParseData(const FTUEStepListings& listings,
                               const AFTUEStepDependencies& stepDependencies) {
    // The language leaves the order of these three calls open, so with bad listings in two tables
    // either one may be the one reported.
    return FTUESteps(ParseSteps<IFTUEEntryStep>(listings.entry, stepDependencies),
                     ParseNavigationSteps(listings.navigation, stepDependencies),
                     ParseSteps<IFTUEPopUpStep>(listings.popUp, stepDependencies));
}

template <class TKind>
std::vector<std::shared_ptr<TKind>> FTUESteps::ParseSteps(const std::vector<FTUEStepListing>& steps,
                                                          const AFTUEStepDependencies& stepDependencies) {
    std::vector<std::shared_ptr<TKind>> parsed;
    // Keeps the configuration's order. A key listed twice gives two separate objects.
    for (const FTUEStepListing& listing : steps)
        if (auto step = Create<TKind>(listing, stepDependencies)) parsed.push_back(std::move(step));
    return parsed;
}

FTUESteps::NavigationStepMap FTUESteps::ParseNavigationSteps(const std::vector<FTUEStepListing>& steps,
                                                             const AFTUEStepDependencies& stepDependencies) {
    NavigationStepMap parsed;
    for (const FTUEStepListing& listing : steps) {
        const auto step = Create<IFTUENavigationStep>(listing, stepDependencies);
        if (!step) continue;
        // One object goes under each state named: a listing with Home and TrophyRoad adds the same
        // pointer to both lists. A listing without states leaves its step in no list, and the step
        // is freed at the end of this pass.
        for (const std::string& name : listing.states) {
            const std::optional<GameStateId> state = ParseEnum<GameStateId>(name);
            if (!state) throw std::invalid_argument("FTUE step " + listing.key + " lists no state " + name);
            AddStep(parsed, *state, step);
        }
    }
    return parsed;
}

void FTUESteps::AddStep(NavigationStepMap& steps, GameStateId state,
                        const std::shared_ptr<IFTUENavigationStep>& step) {
    // Indexing makes the list on a state's first step, so a state without steps has no entry in
    // the map at all.
    steps[state].push_back(step);
}

}  // namespace velkor
