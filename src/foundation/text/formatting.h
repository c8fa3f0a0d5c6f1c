#pragma once

#include <span>
#include <string>

#include "engine/core/date_time.h"

/// The texts that the screens show for numbers, ranks and times.
namespace velkor {

namespace Constants {

/// The HUD shows speeds this much higher than they are.
inline constexpr float UISpeedMultiplier = 1.5f;

/// The decimal text of 0 to 99, without allocating. Throws `std::out_of_range` for any other number.
std::string_view Digits(int number);

}  // namespace Constants

namespace Utils {

/// Groups of three digits set apart as the language writes them: "1,234,567" in English, "1.234.567" in
/// Spanish, so that every amount of one language reads alike.
inline constexpr std::string_view ThousandsSeparatorKey = "general.thousands_separator";
std::string FormatNumber(int64_t number);
/// With `decimals` digits after the language's decimal mark: "3.05" in English, "3,05" in Spanish.
inline constexpr std::string_view DecimalSeparatorKey = "general.decimal_separator";
std::string FormatDecimal(double number, int decimals);

/// The count of decimal digits; 1 for any negative number.
int IntLen(int number);
/// Writes the digits, most significant first, and returns `IntLen`. A negative value writes none.
int BreakDigits(int value, std::span<int> digits);
/// The same, least significant first.
int BreakDigitsInverted(int value, std::span<int> digits);

std::string GetLocalizedOrdinalSuffix(int number);
/// "2nd"
std::string ToOrdinal(int number);
/// For 1 to 20; empty otherwise.
std::string GetRomanNumeral(int number);

/// "01:23.457"; whole hours are not shown.
std::string FormatRaceTime(float seconds);
/// The race time of the laps together.
std::string FormatTimeRanking(std::span<const float> lapSeconds);
std::string FormatEmptyTime();

/// Countdowns, in which a started second counts as a whole one. "1d 2h 3m 4s":
std::string FormatTimeSpan(TimeSpan span);
/// Its two largest units, set wider apart: "1d  2h ".
std::string FormatTimeSpanShorter(TimeSpan span);

bool CountryUsesMilesPerHour();

}  // namespace Utils

namespace TimeUtils {

/// A duration in its two largest units, localized.
std::string PrettyStringFromSeconds(int64_t seconds);

}  // namespace TimeUtils
}  // namespace velkor
