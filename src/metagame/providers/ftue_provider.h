#pragma once

#include <string>

#include "metagame/providers/provider.h"

namespace velkor {

/// Tells the server how far a new player has come.
class FTUEProvider : public AProvider {
public:
    using AProvider::AProvider;

    Task<RequestError> CompleteStep(const std::string& stepId);

private:
    static constexpr const char* CompleteStepRoute = "metagame.ftueHandler.completeStep";
};

}  // namespace velkor
