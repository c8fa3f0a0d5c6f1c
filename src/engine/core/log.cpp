/*
 * Sends each line to the console and then to the registered taps, under one lock. That lock also
 * guards the list of taps, which holds pointers to listeners that the `Tap` objects own.
 */
#include "engine/core/log.h"

#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace velkor::Log {
namespace {

struct Output {
    Output() { console.set_pattern("%^%L%$ %v"); }

    std::mutex lock;
    // The `_st` sink does no locking of its own, so log to it with `lock` held.
    spdlog::logger console{"velkor", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const Tap::Listener*> taps;
};

Output& TheOutput() {
    // Never destroyed: a library's thread may still log while the process exits.
    static auto* const output = new Output;
    return *output;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
    // Indexed by `LogLevel`, so the order must match that enum.
    constexpr std::array Levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                spdlog::level::err};
    return Levels[static_cast<size_t>(level)];
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    Output& output = TheOutput();
    std::scoped_lock lock(output.lock);
    output.console.log(ConsoleLevel(level), spdlog::string_view_t(text.data(), text.size()));
    // Runs with the lock held: a listener that logs, or creates or destroys a `Tap`, would lock
    // the same mutex twice.
    for (const Tap::Listener* tap : output.taps) (*tap)(level, text);
}

void SetConsoleLevel(LogLevel level) {
    TheOutput().console.set_level(ConsoleLevel(level));
}

void Exception(std::string_view context, const std::exception_ptr& exception) {
    try {
        // Rethrowing is how the stored exception's type is recovered; `exception` must not be
        // null.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Error("{}: {}", context, error.what());
    } catch (...) {
        Error("{}: unknown exception", context);
    }
}

Tap::Tap(Listener listener) : _listener(std::move(listener)) {
    std::scoped_lock lock(TheOutput().lock);
    TheOutput().taps.push_back(&_listener);
}

Tap::~Tap() {
    // Waits for a `Write` in progress, so the listener isn't called once it is gone.
    std::scoped_lock lock(TheOutput().lock);
    std::erase(TheOutput().taps, &_listener);
}

}  // namespace velkor::Log
