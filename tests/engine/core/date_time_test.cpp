/*
 * Checks that dates and time spans are read from text, converted to UTC, limited to their range
 * and written back in one fixed form.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(DateTime, ReadsAndWritesIso8601) {
    // An offset is subtracted to reach UTC, so 01:00 at +02:00 becomes 23:00 on the day before,
    // here a leap day. Fractions are cut to seven digits, the size of a tick.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29T23:59:50Z", "2024-02-29T23:59:50Z"},
        {"2024-02-29", "2024-02-29T00:00:00Z"},
        {"2024-03-01T01:00:00.250+02:00", "2024-02-29T23:00:00.25Z"},
        {"1999-12-31T23:00:00.123456789-0130", "2000-01-01T00:30:00.1234567Z"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00Z"}};
    for (const auto& [text, utc] : cases) EXPECT_EQ(DateTime::Parse(text).ToString(), utc);
    for (const char* text :
         {"", "2023-02-29", "2024-13-01", "2024-01-01T24:00:00Z", "2024-01-01T00:00:00Zx"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(DateTime, CountsTicksFromTheYearOneAndStopsAtTheEnds) {
    EXPECT_EQ(DateTime::UnixEpoch.Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::UnixEpoch.DayOfWeek(), 4);
    EXPECT_EQ(DateTime::UnixEpoch.AddDays(1e300).ToString(), "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
}

TEST(TimeSpan, RoundsToMillisecondsAndReadsItsOwnText) {
    // 93,784 s is 1 day, 2 hours, 3 minutes and 4 seconds; the 5.6 ms left over round to 6.
    const TimeSpan span = TimeSpan::FromSeconds(-93'784.0056);
    EXPECT_EQ(span.ToString(), "-1.02:03:04.0060000");
    EXPECT_EQ(TimeSpan::TryParse(span.ToString()), span);
    EXPECT_FALSE(TimeSpan::TryParse("25:00:00"));
}

}  // namespace
}  // namespace velkor
