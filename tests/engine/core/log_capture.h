#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace velkor {

/// Keeps what is logged while it lives, and everything but errors off the console.
class LogCapture {
public:
    LogCapture() { Log::SetConsoleLevel(LogLevel::Error); }

    std::vector<std::string> Lines(LogLevel atLeast = LogLevel::Debug) const;
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    bool Contains(std::string_view text) const;
    void Clear();

private:
    void Add(LogLevel level, std::string_view text);

    mutable std::mutex _lock;
    std::vector<std::pair<LogLevel, std::string>> _lines;
    Log::Tap _tap{[this](LogLevel level, std::string_view text) { Add(level, text); }};
};

}  // namespace velkor
