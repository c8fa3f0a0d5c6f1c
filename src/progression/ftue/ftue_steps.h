#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progression/ftue/ftue_step.h"

namespace velkor {

struct FTUEStepListing;
struct FTUEStepListings;

/// The live steps of one parse of the first-time configuration, by the moment that wakes them. Every parse
/// makes new step objects; a controller keeps the collections it was made with.
class FTUESteps {
public:
    using EntryStepList = std::vector<std::shared_ptr<IFTUEEntryStep>>;
    /// A step listed under several states is one object, found under each.
    using NavigationStepMap = std::map<GameStateId, std::vector<std::shared_ptr<IFTUENavigationStep>>>;
    using PopUpStepList = std::vector<std::shared_ptr<IFTUEPopUpStep>>;

    FTUESteps() = default;
    FTUESteps(EntryStepList entry, NavigationStepMap navigation, PopUpStepList popUp);

    /// Makes the steps of the configuration's listings. A key that names no step class is logged and left
    /// out; one under a table of the wrong kind, or a state that names no screen, throws
    /// std::invalid_argument.
    static FTUESteps ParseData(const FTUEStepListings& listings,
                               const AFTUEStepDependencies& stepDependencies);

    const EntryStepList& EntrySteps() const { return _cachedEntrySteps; }
    const NavigationStepMap& NavigationSteps() const { return _cachedNavigationSteps; }
    const PopUpStepList& PopUpSteps() const { return _cachedPopUpSteps; }

private:
    template <class TKind>
    static std::vector<std::shared_ptr<TKind>> ParseSteps(const std::vector<FTUEStepListing>& steps,
                                                          const AFTUEStepDependencies& stepDependencies);
    static NavigationStepMap ParseNavigationSteps(const std::vector<FTUEStepListing>& steps,
                                                  const AFTUEStepDependencies& stepDependencies);
    static void AddStep(NavigationStepMap& steps, GameStateId state,
                        const std::shared_ptr<IFTUENavigationStep>& step);

    NavigationStepMap _cachedNavigationSteps;
    EntryStepList _cachedEntrySteps;
    PopUpStepList _cachedPopUpSteps;
};

/// The step of that class name, or null. What it pays is the configuration's, which the rule that pays it
/// reads (`ProgressRules::TutorialStepRewards`).
std::shared_ptr<IFTUEStep> CreateFTUEStepInstance(const std::string& stepName,
                                                  const AFTUEStepDependencies& dependencies);

}  // namespace velkor
