/*
 * Turns numbers, ranks and durations into display text. Amounts and decimals are formatted with
 * fixed marks first, which are then swapped for the localized ones. Race times share one
 * clock-style layout, while the countdowns first round up to a whole second and then leave out
 * units that are zero. The functions keep no changing state, but the localized ones depend on what
 * `LocalizedText` answers at the time of the call.
 */
#include "foundation/text/formatting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/info/device_info.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

// Built at compile time with the tens first: entry 42 holds '4' and '2', entry 7 holds '0' and
// '7'.
constexpr auto DigitPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int i = 0; i < 100; ++i)
        pairs[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    return pairs;
}();

// Added before cutting to whole seconds, this rounds up: 4.001 s becomes 5.000 and shows 5, while
// an exact 4 s becomes 4.999 and still shows 4.
constexpr TimeSpan AlmostASecond = TimeSpan::FromMilliseconds(999);

std::string UnlessZero(int count, std::string_view format) {
    return count == 0 ? "" : FormatText(format, count);
}

// A smaller unit of zero is dropped together with its blank, so two hours sharp show the hours
// alone.
std::string TwoUnits(std::string_view largeKey, int64_t large, std::string_view smallKey, int64_t small) {
    const std::string text = LocalizedText(largeKey, large);
    return small > 0 ? text + " " + LocalizedText(smallKey, small) : text;
}

std::string RaceTimeText(double seconds) {
    // The sign is dropped, so -1.5 s reads "00:01.500".
    const TimeSpan time = TimeSpan::FromSeconds(seconds).Abs();
    return fmt::format("{:02}:{:02}.{:03}", time.Minutes(), time.Seconds(), time.Milliseconds());
}

}  // namespace

std::string_view Constants::Digits(int number) {
    // A negative number turns into a huge index, which `at` rejects. Below 10 the leading zero is
    // skipped, so 7 gives "7" and not "07". The view points into the static table and stays valid.
    return std::string_view(DigitPairs.at(static_cast<size_t>(number)).data(), 2).substr(number < 10 ? 1 : 0);
}

std::string Utils::FormatNumber(int64_t number) {
    return Text::Replace(FormatValue(number, "N0"), ",", LocalizedText(ThousandsSeparatorKey));
}

std::string Utils::FormatDecimal(double number, int decimals) {
    return Text::Replace(fmt::format("{:.{}f}", number, decimals), ".", LocalizedText(DecimalSeparatorKey));
}

int Utils::IntLen(int number) {
    // Starts at one so that 0 counts as a digit; 305 is divided twice and gives 3.
    int length = 1;
    for (; number >= 10; number /= 10) ++length;
    return length;
}

int Utils::BreakDigits(int value, std::span<int> digits) {
    const int length = BreakDigitsInverted(value, digits);
    // A negative value wrote nothing yet has length 1, so reversing could step past the end of an
    // empty span.
    if (value >= 0) std::reverse(digits.begin(), digits.begin() + length);
    return length;
}

int Utils::BreakDigitsInverted(int value, std::span<int> digits) {
    const int length = IntLen(value);
    if (value < 0) return length;
    // Checked before the first write, so a span that is too short is left untouched.
    if (length > std::ssize(digits)) throw std::out_of_range("No room for the digits");
    for (int& digit : digits.first(static_cast<size_t>(length))) {
        digit = value % 10;
        value /= 10;
    }
    return length;
}

std::string Utils::GetLocalizedOrdinalSuffix(int number) {
    if (number < 0) return {};
    // 11, 12 and 13 take the general suffix in every hundred: 112 % 100 / 10 is 1, whereas 22
    // gives 2 and keeps the suffix for second place.
    const bool isTeen = number % 100 / 10 == 1;
    switch (isTeen ? 0 : number % 10) {
        case 1: return LocalizedText("general.first_place_suffix");
        case 2: return LocalizedText("general.second_place_suffix");
        case 3: return LocalizedText("general.third_place_suffix");
        default: return LocalizedText("general.other_place_suffix");
    }
}

std::string Utils::ToOrdinal(int number) {
    return std::to_string(number) + GetLocalizedOrdinalSuffix(number);
}

std::string Utils::GetRomanNumeral(int number) {
    constexpr const char* Units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    if (number < 1 || number > 20) return {};
    // One X for each ten, then the unit: 14 is "X" and "IV", and 20 is "XX" and an empty unit.
    return std::string(static_cast<size_t>(number / 10), 'X') + Units[number % 10];
}

std::string Utils::FormatRaceTime(float seconds) {
    return RaceTimeText(seconds);
}

std::string Utils::FormatTimeRanking(std::span<const float> lapSeconds) {
    // The laps' exact sum, which their race's clock ran: summed in floats, or rounded to one, the total could
    // read a millisecond off its laps.
    return RaceTimeText(std::accumulate(lapSeconds.begin(), lapSeconds.end(), 0.0));
}

std::string Utils::FormatEmptyTime() {
    return "--:--:--";
}

std::string Utils::FormatTimeSpan(TimeSpan span) {
    span += AlmostASecond;
    if (span.TotalMinutes() < 1) return fmt::format("{}s", span.Seconds());
    return UnlessZero(span.Days(), "{0}d ") + UnlessZero(span.Hours(), "{0}h ") +
           UnlessZero(span.Minutes(), "{0}m ") + UnlessZero(span.Seconds(), "{0}s");
}

std::string Utils::FormatTimeSpanShorter(TimeSpan span) {
    span += AlmostASecond;
    // Tested after the rounding, so 59.5 s is already 60.499 s and takes the minutes branch.
    if (span.TotalMinutes() < 1) return fmt::format("{}s", span.Seconds());
    if (span.TotalHours() < 1)
        return fmt::format("{}m {}", span.Minutes(), UnlessZero(span.Seconds(), " {0}s"));
    if (span.TotalDays() < 1)
        return fmt::format("{}h {}", span.Hours(), UnlessZero(span.Minutes(), " {0}m "));
    return fmt::format("{}d {}", span.Days(), UnlessZero(span.Hours(), " {0}h "));
}

bool Utils::CountryUsesMilesPerHour() {
    const std::string region = Region::Id();
    return region == "US" || region == "GB";
}

std::string TimeUtils::PrettyStringFromSeconds(int64_t seconds) {
    // In single precision, as the offer timers have always shown it: an hour and a minute may read as an
    // hour.
    const float inHours = static_cast<float>(seconds) / 3600.0f;
    const float wholeHours = std::trunc(inHours);
    const float inMinutes = (inHours - wholeHours) * 60.0f;
    const auto hours = static_cast<int64_t>(wholeHours);
    const auto minutes = static_cast<int64_t>(std::trunc(inMinutes));
    // Rounded, not cut, because the single-precision remainder may fall just below a whole second.
    const auto rest = static_cast<int64_t>(std::nearbyint((inMinutes - std::trunc(inMinutes)) * 60.0f));
    // From a day on, minutes are ignored: 90000 s are 25 hours, shown as 1 day and 1 hour.
    if (hours >= 24) return TwoUnits("day_abbreviation", hours / 24, "hour_abbreviation", hours % 24);
    if (hours >= 1) return TwoUnits("hour_abbreviation", hours, "min_abbreviation", minutes);
    if (minutes >= 1) return TwoUnits("min_abbreviation", minutes, "second_abbreviation", rest);
    return LocalizedText("second_abbreviation", rest);
}

}  // namespace velkor
