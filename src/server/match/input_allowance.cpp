/*
 * Limits input steps to what elapsed time has paid for: credit grows with the clock, up to a cap,
 * and each admitted step spends some.
 */
#include "server/match/input_allowance.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"

namespace velkor {

size_t InputAllowance::Admit(size_t count, double now) {
    if (!_earnedUntil) {
        _credit = FirstCredit;
    } else {
        _credit += std::max(now - *_earnedUntil, 0.0) * (1.0 + Tolerance);
    }
    _earnedUntil = now;
    _credit = std::min(_credit, MostCredit);

    // A float's rounding must not cost a whole step.
    const auto affordable = static_cast<size_t>(std::floor(_credit / Time::FixedStep + 1e-6));
    // Credit for 3.5 steps admits 3 of 5 and keeps the half.
    const size_t admitted = std::min(count, affordable);
    _credit = std::max(_credit - Time::FixedStep * static_cast<double>(admitted), 0.0);
    return admitted;
}

}  // namespace velkor
