/*
 * Turns spans and dates into text and back. Both parsers drive one `Scanner`, which consumes the
 * text from the left and keeps going after a mistake, so the outcome is known only from
 * `Succeeded` at the end. Text left over counts as a mistake too. Calendar fields come from
 * `std::chrono`, by way of the whole days since the Unix epoch.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/text.h"

namespace velkor {
namespace {

constexpr size_t TickDecimals = 7;

// The time of day is cut off first because `Days` rounds toward zero: 1969-12-31T18:00 lies -6
// hours from the epoch, which would give day 0, while its midnight gives -1.
std::chrono::year_month_day Calendar(DateTime date) {
    return std::chrono::sys_days(std::chrono::days((date.Date() - DateTime::UnixEpoch).Days()));
}

std::string Decimals(int64_t ticks) {
    return fmt::format("{:07}", ticks % TimeSpan::TicksPerSecond);
}

/// Reads a date or a span from left to right and remembers whether anything was amiss.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _rest(Text::Trim(text)) {}

    bool AtEnd() const { return _rest.empty(); }
    bool Succeeded() const { return _ok && AtEnd(); }

    bool Skip(char c) {
        if (!_rest.starts_with(c)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    void Expect(bool condition) { _ok = _ok && condition; }

    // Missing digits become -1, which fails every range used here, as none starts below 0. The
    // clamped result lets the caller go on calculating with a valid number: month 13 is noted as a
    // mistake and returned as 12.
    int Number(size_t maxDigits, int min, int max) {
        const int value = Text::Parse<int>(Digits(maxDigits)).value_or(-1);
        Expect(value >= min && value <= max);
        return std::clamp(value, min, max);
    }

    /// ":mm[:ss[.fffffff]]"
    TimeSpan AfterHours() {
        Expect(Skip(':'));
        TimeSpan time = TimeSpan::FromMinutes(Number(2, 0, 59));
        if (!Skip(':')) return time;
        time += TimeSpan::FromSeconds(Number(2, 0, 59));
        if (!Skip('.')) return time;
        std::string decimals(Digits(_rest.size()));
        Expect(!decimals.empty());
        // Padding or cutting to seven digits makes the decimals a count of ticks: "5" becomes
        // 5000000, half a second, and an eighth digit is dropped.
        decimals.resize(TickDecimals, '0');
        return time + TimeSpan::FromTicks(*Text::Parse<int>(decimals));
    }

    /// "Z", "+hh[[:]mm]", "-hh[[:]mm]" or nothing.
    TimeSpan Zone() {
        if (AtEnd() || Skip('Z')) return {};
        const bool west = Skip('-');
        Expect(west || Skip('+'));
        TimeSpan offset = TimeSpan::FromHours(Number(2, 0, 14));
        // After a colon the minutes must follow; without one they are read only if text remains,
        // so "+05", "+0530" and "+05:30" all pass.
        if (Skip(':') || !AtEnd()) offset += TimeSpan::FromMinutes(Number(2, 0, 59));
        return west ? -offset : offset;
    }

private:
    std::string_view Digits(size_t maxDigits) {
        const auto digits = _rest.substr(0, std::min(_rest.find_first_not_of("0123456789"), maxDigits));
        _rest.remove_prefix(digits.size());
        return digits;
    }

    std::string_view _rest;
    bool _ok = true;
};

}  // namespace

std::string TimeSpan::ToString() const {
    // The parts of a negative span are negative themselves, so they are taken from its absolute
    // value and the sign is written once.
    const TimeSpan span = Abs();
    std::string text = _ticks < 0 ? "-" : "";
    if (span.Days() != 0) text += fmt::format("{}.", span.Days());
    text += fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
    if (span._ticks % TicksPerSecond != 0) text += "." + Decimals(span._ticks);
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner scanner(text);
    const bool negative = scanner.Skip('-');
    // Whether this number means days or hours shows only at the next character. In "1.02:03:04" it
    // moves to the days; in "25:00" it stays as hours and fails the check below 24.
    int hours = scanner.Number(7, 0, 3'652'059);
    int days = 0;
    if (scanner.Skip('.')) {
        days = hours;
        hours = scanner.Number(2, 0, 23);
    }
    scanner.Expect(hours < 24);
    const TimeSpan span = FromDays(days) + FromHours(hours) + scanner.AfterHours();
    if (!scanner.Succeeded()) return std::nullopt;
    return negative ? -span : span;
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(*this).day()));
}

std::string DateTime::ToString() const {
    // The calendar once, and one text: dates are written by the thousand into stored records and replies.
    const auto calendar = Calendar(*this);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(calendar.year()),
                                   static_cast<unsigned>(calendar.month()),
                                   static_cast<unsigned>(calendar.day()), Hour(), Minute(), Second());
    if (_ticks % TimeSpan::TicksPerSecond != 0) {
        const std::string decimals = Decimals(_ticks);
        text += '.';
        // The check above guarantees a digit other than zero, so the search finds one: "1230000"
        // is written as "123".
        text.append(decimals, 0, decimals.find_last_not_of('0') + 1);
    }
    text += 'Z';
    return text;
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // A run is one character repeated, and its length is the least width of the number: "M"
        // gives 5 and "MM" gives 05, but "yy" still gives all four digits of 2024. Decimals are
        // cut to the run, not rounded.
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        const auto number = [&](int value) { text += fmt::format("{:0{}}", value, run.size()); };
        switch (run.front()) {
            case 'y': number(Year()); break;
            case 'M': number(Month()); break;
            case 'd': number(Day()); break;
            case 'H': number(Hour()); break;
            case 'm': number(Minute()); break;
            case 's': number(Second()); break;
            case 'f': text += Decimals(_ticks).substr(0, run.size()); break;
            default: text += run;
        }
        pattern.remove_prefix(run.size());
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner scanner(text);
    const int year = scanner.Number(4, 1, 9999);
    scanner.Expect(scanner.Skip('-'));
    const int month = scanner.Number(2, 1, 12);
    scanner.Expect(scanner.Skip('-'));
    const int day = scanner.Number(2, 1, 31);
    DateTime date(year, month, day);
    // The constructor carries surplus days into the next month: 2023-02-30 becomes March 2, whose
    // day is no longer 30.
    scanner.Expect(date.Day() == day);
    if (scanner.Skip('T') || scanner.Skip(' ')) {
        date += TimeSpan::FromHours(scanner.Number(2, 0, 23));
        date += scanner.AfterHours();
        // The text holds local time, so its offset is taken away to reach UTC: 10:00+02:00 is
        // 08:00.
        date -= scanner.Zone();
    }
    if (!scanner.Succeeded()) return std::nullopt;
    return date;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto date = TryParse(text)) return *date;
    throw FormatError(fmt::format("'{}' is not an ISO 8601 date", text));
}

}  // namespace velkor
