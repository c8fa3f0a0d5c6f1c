#include "programs/bench/measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <fstream>

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

namespace velkor::bench {
namespace {

double Seconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

void Report(std::string_view figure, double value, std::string_view unit) {
    fmt::print("{} {:.6g} {}\n", figure, std::round(value * 1000.0) / 1000.0, unit);
    std::fflush(stdout);
}

double WallSeconds() {
    return Seconds(CLOCK_MONOTONIC);
}
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(static_cast<double>(values.size()) * fraction))];
}

void ReportLoad(std::string_view when) {
    std::array<double, 3> load{};
    std::ifstream("/proc/loadavg") >> load[0] >> load[1] >> load[2];
    Report(fmt::format("load_{}_1min", when), load[0], "runnable");
    Report(fmt::format("load_{}_5min", when), load[1], "runnable");
}

double ProcessCpuSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double ResidentMegabytes() {
    double totalPages = 0.0;
    double residentPages = 0.0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace velkor::bench
