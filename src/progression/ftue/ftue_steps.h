#pragma once

#include <functional>
#include <memory>

#include "progression/ftue/ftue_controller.h"

namespace velkor {

struct FTUEStepListings;

/// Makes the step objects of one parse of the configuration. A key that names no step class is logged and
/// left out; one listed under a table of the wrong kind throws std::invalid_argument.
FTUESteps ParseFTUESteps(const FTUEStepListings& listings, const AFTUEStepDependencies& dependencies);

/// The step of that class name, or null.
std::shared_ptr<IFTUEStep> CreateFTUEStepInstance(const std::string& stepName,
                                                  const AFTUEStepDependencies& dependencies,
                                                  std::vector<Reward> rewards);

}  // namespace velkor
