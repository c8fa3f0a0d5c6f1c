/*
 * Appends tapped log lines to a list under a mutex, and answers reads with copies, so that reading
 * and adding may overlap on different threads.
 */
#include "tests/engine/core/log_capture.h"

namespace velkor {

std::vector<std::string> LogCapture::Lines(LogLevel atLeast) const {
    std::scoped_lock lock(_lock);
    std::vector<std::string> lines;
    for (const auto& [level, text] : _lines) {
        if (level >= atLeast) lines.push_back(text);
    }
    return lines;
}

bool LogCapture::Contains(std::string_view text) const {
    // Lines() takes the lock itself, and std::mutex is not recursive, so holding it here would
    // deadlock.
    return std::ranges::any_of(Lines(),
                               [&](const std::string& line) { return line.find(text) != line.npos; });
}

void LogCapture::Clear() {
    std::scoped_lock lock(_lock);
    _lines.clear();
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::scoped_lock lock(_lock);
    _lines.emplace_back(level, text);
}

}  // namespace velkor
