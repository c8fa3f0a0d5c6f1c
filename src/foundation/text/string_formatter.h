#pragma once

#include <cstdint>
#include <string>

/// Makes amounts and names fit to show.
namespace velkor::StringFormatter {

/// "1.234", or "x1.234".
std::string FormatAmount(int64_t amount, bool showX = false);

/// Takes off blanks, but no other white space.
std::string Trim(std::string_view text);

std::string WithoutEmojis(std::string_view text);

/// A short player name from a device name such as "Maria's iPad mini".
std::string SanitizeDeviceName(std::string_view name);

}  // namespace velkor::StringFormatter
