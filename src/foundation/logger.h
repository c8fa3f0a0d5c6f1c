#pragma once

#include "engine/core/log.h"
#include "engine/core/text_format.h"

/// The game's log: composite formats ("{0}"), tagged and stamped with the local time. A text without
/// arguments, or one whose format is malformed, is written as it stands.
namespace velkor::Logger {

void Write(LogLevel level, std::string_view format, std::span<const FormatArgument> arguments);

template <class... Args>
void LogInfo(std::string_view format, const Args&... args) {
    Write(LogLevel::Info, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

template <class... Args>
void LogDebug(std::string_view format, const Args&... args) {
    Write(LogLevel::Debug, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

template <class... Args>
void LogWarning(std::string_view format, const Args&... args) {
    Write(LogLevel::Warning, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

template <class... Args>
void LogError(std::string_view format, const Args&... args) {
    Write(LogLevel::Error, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

}  // namespace velkor::Logger
