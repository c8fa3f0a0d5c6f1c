/*
 * Logs a refusal by its gap from the one before.
 */
#include "platform/network/limit_warning.h"

#include "engine/core/log.h"

namespace velkor {

void LimitWarning::Refused(double now) {
    if (now - _lastRefusal >= QuietSeconds) Log::Warning("{}", _message);
    // Moves on at silent refusals too.
    _lastRefusal = now;
}

}  // namespace velkor
