#pragma once

#include <ctime>

namespace velkor {

/// The calling thread's time on a core, in seconds, which other work on the machine hardly changes.
inline double ThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace velkor
