/*
 * Checks the texts that players read: numbers, ranks, race times, countdowns and cleaned names.
 * Formatting that depends on a language asks the world's ILocalizer, so the tests provide small
 * ones whose answers are easy to recognise in the result. The fixture installs the one that
 * answers with initials, and the separator test replaces it on each pass.
 */
#include "foundation/text/formatting.h"

#include <tuple>
#include <vector>

#include "foundation/text/localizer.h"
#include "foundation/text/string_formatter.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

/// "day_abbreviation" becomes "{0}d", and "general.first_place_suffix" "f".
struct InitialsLocalizer : ILocalizer {
    std::string GetText(std::string_view key) override {
        // "general." has eight characters, so key[8] is the first letter after it. A key must
        // therefore be longer than that prefix, and no key may be empty.
        return key.starts_with("general.") ? std::string(1, key[8]) : std::string("{0}") + key[0];
    }
};

struct Formatting : WorldTest {
    Formatting() { world.Provide<ILocalizer>(std::make_shared<InitialsLocalizer>()); }
};

TEST_F(Formatting, NumbersRanksAndRaceTimes) {
    // The suffix follows the last digit, giving 21f, 102s and 3t, but 11 and 113 take the general
    // o, and -1 takes none. The Roman numeral of 21 is empty, which leaves only XIX. 83.4567 s is
    // one minute and 23.4567 s, rounded to 23.457.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(Constants::Digits(7)) + std::string(Constants::Digits(34)), "734"},
        {Utils::ToOrdinal(21) + Utils::ToOrdinal(102) + Utils::ToOrdinal(3), "21f102s3t"},
        {Utils::ToOrdinal(11) + Utils::ToOrdinal(113) + Utils::ToOrdinal(-1), "11o113o-1"},
        {Utils::GetRomanNumeral(19) + Utils::GetRomanNumeral(21), "XIX"},
        {Utils::FormatRaceTime(83.4567f), "01:23.457"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);

    std::array<int, 3> digits{};
    // The return value is the number of digits written. 1000 needs a fourth place, which the array
    // lacks, so it throws instead of cutting the number short.
    EXPECT_EQ(Utils::BreakDigits(907, digits), 3);
    EXPECT_EQ(digits, (std::array{9, 0, 7}));
    EXPECT_THROW(Utils::BreakDigits(1000, digits), std::out_of_range);
}

// The laps' total is their exact sum. These totals lie within a float's rounding of a half millisecond, so
// that laps summed in floats, or their sum rounded to a float, read a millisecond off.
TEST_F(Formatting, ARaceTimeOfLapsReadsTheirExactSum) {
    // The first laps add up to about 97.276499 s and read .276, where 97.2765 would read .277. In
    // the case with the hour, 3659.9996 s rounds to 3660.000, and without its whole hour that
    // leaves one minute.
    const struct {
        std::vector<float> laps;
        const char* total;
    } cases[] = {{{21.9494991f, 47.7985001f, 27.5284996f}, "01:37.276"},
                 {{32.4375f, 33.2970009f, 25.6609993f}, "01:31.396"},
                 {{46.9754982f, 50.6930008f}, "01:37.668"},
                 {{41.8165016f, 29.6975002f, 46.3829994f, 41.348999f, 41.8544998f}, "03:21.101"},
                 {{40.0f, 40.0f, 40.0f}, "02:00.000"},
                 {{3600.0f, 59.9996f}, "01:00.000"},  // whole hours are not shown
                 {{}, "00:00.000"}};
    for (const auto& [laps, total] : cases) EXPECT_EQ(Utils::FormatTimeRanking(laps), total);
}

/// The thousands and decimal separators of a language, and nothing else.
struct SeparatorLocalizer : ILocalizer {
    SeparatorLocalizer(std::string thousands, std::string decimal)
        : thousands(std::move(thousands)), decimal(std::move(decimal)) {}
    std::string GetText(std::string_view key) override {
        // Any other key comes back as its own text.
        return key == Utils::ThousandsSeparatorKey ? thousands
               : key == Utils::DecimalSeparatorKey ? decimal
                                                   : std::string(key);
    }
    std::string thousands, decimal;
};

TEST_F(Formatting, EveryAmountOfALanguageGroupsItsDigitsWithThatLanguagesSeparator) {
    for (const auto& [thousands, decimal, number, amount, small, fraction] :
         {std::tuple{",", ".", "-1,234,567", "x1,234", "999", "3.05"},
          std::tuple{".", ",", "-1.234.567", "x1.234", "999", "3,05"}}) {
        // The second pass replaces the localizer in the same world, so separators remembered from
        // the first pass would fail here.
        world.Provide<ILocalizer>(std::make_shared<SeparatorLocalizer>(thousands, decimal));
        EXPECT_EQ(Utils::FormatNumber(-1234567), number);
        EXPECT_EQ(StringFormatter::FormatAmount(1234, true), amount);
        EXPECT_EQ(StringFormatter::FormatAmount(999, false), small);
        // 3.049 is rounded to two places, not cut, which would give 3.04.
        EXPECT_EQ(Utils::FormatDecimal(3.049, 2), fraction);
    }
}

TEST_F(Formatting, CountdownsAndDurations) {
    // 59.001 s is rounded up to a full minute in the first two columns, while the cast to whole
    // seconds makes it 59 in the third. The shorter form stops at the unit below the largest, so
    // 3605 s loses its 5 s. 90,061 s is one day, hour, minute and second, and only the full form
    // names all four.
    const struct {
        double seconds;
        const char *shorter, *full, *pretty;
    } cases[] = {{0, "0s", "0s", "0s"},
                 {59.001, "1m ", "1m ", "59s"},
                 {303, "5m  3s", "5m 3s", "5m 3s"},
                 {3660, "1h  1m ", "1h 1m ", "1h"},  // in single precision, a minute short of 1m
                 {3720, "1h  2m ", "1h 2m ", "1h 1m"},
                 {3780, "1h  3m ", "1h 3m ", "1h 2m"},
                 {3605, "1h ", "1h 5s", "1h"},
                 {90'061, "1d  1h ", "1d 1h 1m 1s", "1d 1h"}};
    for (const auto& [seconds, shorter, full, pretty] : cases) {
        EXPECT_EQ(Utils::FormatTimeSpanShorter(TimeSpan::FromSeconds(seconds)), shorter);
        EXPECT_EQ(Utils::FormatTimeSpan(TimeSpan::FromSeconds(seconds)), full);
        EXPECT_EQ(TimeUtils::PrettyStringFromSeconds(static_cast<int64_t>(seconds)), pretty);
    }
}

TEST_F(Formatting, CleansNames) {
    // Joined emojis, flags, the keycap and the heart go as a whole, and the spaces around them
    // stay, hence two in a row. The plain digit, the © and the joiners between letters are text
    // and have to survive.
    EXPECT_EQ(StringFormatter::WithoutEmojis("Gö 👩🏽‍🚀🇧🇷1️⃣❤️ 2 © می‌x\u200Dy"),
              "Gö  2 © می‌x\u200Dy");
    EXPECT_EQ(StringFormatter::SanitizeDeviceName("Maria’s iPhone 6s Plus"), "Maria");
    EXPECT_EQ(StringFormatter::SanitizeDeviceName("ipad de Conceição Silva"), "Conceição ");
}

TEST_F(Formatting, TheSpeedUnitFollowsTheRegionOnResume) {
    FakeDevice& device = FakeDevice::Install(world);
    // Reading the unit before the region changes means that an answer kept from this call would be
    // caught after the resume.
    EXPECT_FALSE(Utils::CountryUsesMilesPerHour());
    device.region = "GB";
    world.PauseChanged(false);
    EXPECT_TRUE(Utils::CountryUsesMilesPerHour());
}

}  // namespace
}  // namespace velkor
