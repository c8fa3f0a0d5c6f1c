#pragma once

#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace velkor {

enum class LogLevel { Debug, Info, Warning, Error };

/// The process's log, on standard error. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view text);

/// Lines below this level stay off the console; taps still get them. It starts at Info.
void SetConsoleLevel(LogLevel level);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs "CONTEXT: what went wrong" as an error.
void Exception(std::string_view context, const std::exception_ptr& exception);

/// Runs code whose failure must not reach the caller, and logs that failure.
void Guard(std::string_view context, auto&& action) {
    try {
        action();
    } catch (...) {
        Exception(context, std::current_exception());
    }
}

/// Hears every line for as long as it lives. The listener runs on the writer's thread and must not log.
class Tap {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    explicit Tap(Listener listener);
    ~Tap();
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

private:
    Listener _listener;
};

}  // namespace Log
}  // namespace velkor
