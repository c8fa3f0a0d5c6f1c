#pragma once

#include "engine/core/date_time.h"

namespace velkor {

/// The date that a test's world reads: it moves only when the test moves it.
struct TestDate {
    /// Years from any machine's clock, so that whatever reads that clock instead of the world's shows.
    static constexpr DateTime Start = DateTime(2031, 3, 14, 9, 0, 0);
    DateTime now = Start;
};

}  // namespace velkor
