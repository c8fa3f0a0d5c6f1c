/*
 * Turns a line's shares and times into random draws for one datagram, which the caller then
 * applies.
 */
#include "platform/network/line_conditions.h"

#include <algorithm>

#include "engine/core/random.h"

namespace velkor {
namespace {

constexpr float MaxHoldBack = 0.1f;  // s

bool Happens(Random& random, float chance) {
    // A chance of 0 takes no draw.
    return chance > 0.0f && random.Value() < chance;
}

}  // namespace

bool LineConditions::Drops(Random& random) const {
    return cut || Happens(random, loss);
}

bool LineConditions::Duplicates(Random& random) const {
    return Happens(random, duplication);
}

double LineConditions::Delay(Random& random) const {
    // With latency 0.02 and jitter 0.05, a draw of -0.8 gives -0.02, which ends as 0.
    double delay = latency + jitter * random.Range(-1.0f, 1.0f);
    if (Happens(random, reordering)) delay += random.Range(0.0f, MaxHoldBack);
    return std::max(delay, 0.0);
}

}  // namespace velkor
