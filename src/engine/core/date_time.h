#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace velkor {

/// A signed length of time, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static const TimeSpan Zero;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    /// These round to the nearest millisecond, halves away from zero. They stop at about 10,000 years, so
    /// that the sum of a span and a date cannot overflow; NaN is zero.
    static constexpr TimeSpan FromMilliseconds(double milliseconds) {
        constexpr double Limit = 3.2e14;
        if (milliseconds != milliseconds) return {};
        const double held = milliseconds > Limit ? Limit : milliseconds < -Limit ? -Limit : milliseconds;
        return TimeSpan(static_cast<int64_t>(held + (held < 0 ? -0.5 : 0.5)) * TicksPerMillisecond);
    }
    static constexpr TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static constexpr TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static constexpr TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static constexpr TimeSpan FromDays(double days) { return FromHours(days * 24); }

    constexpr int64_t Ticks() const { return _ticks; }

    /// The parts of the span, as a clock would show them. Each has the sign of the whole.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Abs() const { return _ticks < 0 ? -*this : *this; }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};

/// A moment in UTC, in ticks of 100 ns since 0001-01-01. The default value is that first moment.
/// The present comes from a `WallClock`.
class DateTime {
public:
    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;

    /// The date must exist.
    constexpr DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        // Counted from March, a year has its leap day at the end.
        const int64_t years = year - (month <= 2);
        const int64_t dayOfYear = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
        const int64_t days = years * 365 + years / 4 - years / 100 + years / 400 + dayOfYear - 306;
        _ticks = (((days * 24 + hour) * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond;
    }

    /// Like all arithmetic on dates, this stops at `MinValue` and `MaxValue`.
    static constexpr DateTime FromTicks(int64_t ticks) {
        DateTime date;
        date._ticks = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
        return date;
    }
    static DateTime FromUnixSeconds(double seconds) { return UnixEpoch.AddSeconds(seconds); }

    constexpr int64_t Ticks() const { return _ticks; }
    int64_t ToUnixSeconds() const { return (*this - UnixEpoch).Ticks() / TimeSpan::TicksPerSecond; }
    int64_t ToUnixMilliseconds() const { return (*this - UnixEpoch).Ticks() / TimeSpan::TicksPerMillisecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    /// Sunday is 0.
    constexpr int DayOfWeek() const { return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TicksPerDay); }
    constexpr DateTime Date() const { return *this - TimeOfDay(); }
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }

    constexpr DateTime AddMilliseconds(double n) const { return *this + TimeSpan::FromMilliseconds(n); }
    constexpr DateTime AddSeconds(double n) const { return *this + TimeSpan::FromSeconds(n); }
    constexpr DateTime AddMinutes(double n) const { return *this + TimeSpan::FromMinutes(n); }
    constexpr DateTime AddHours(double n) const { return *this + TimeSpan::FromHours(n); }
    constexpr DateTime AddDays(double n) const { return *this + TimeSpan::FromDays(n); }

    /// ISO 8601 with as many decimals as it takes: "2024-05-06T07:08:09.5Z".
    std::string ToString() const;
    /// Replaces yyyy, MM, dd, HH, mm, ss and runs of f (decimals of the second) in the pattern.
    std::string ToString(std::string_view pattern) const;

    /// ISO 8601: a date, then perhaps a time, decimals and a zone. No zone means UTC.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws `FormatError`.
    static DateTime Parse(std::string_view text);

    constexpr DateTime operator+(TimeSpan span) const { return FromTicks(_ticks + span.Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return FromTicks(_ticks - span.Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;  ///< the end of the year 9999

    int64_t _ticks = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue = FromTicks(MaxTicks);
inline constexpr DateTime DateTime::UnixEpoch{1970, 1, 1};

}  // namespace velkor

template <>
struct fmt::formatter<velkor::TimeSpan> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(velkor::TimeSpan span, format_context& context) const {
        return velkor::Text::CopyTo(span.ToString(), context.out());
    }
};

template <>
struct fmt::formatter<velkor::DateTime> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(velkor::DateTime date, format_context& context) const {
        return velkor::Text::CopyTo(date.ToString(), context.out());
    }
};
