/*
 * Reports a finished step by its id, over the request queue.
 */
#include "metagame/providers/ftue_provider.h"

namespace velkor {

Task<RequestError> FTUEProvider::CompleteStep(const std::string& stepId) {
    return Handler().Request(CompleteStepRoute, Json::Object({{"stepId", ToJson(stepId)}}));
}

}  // namespace velkor
