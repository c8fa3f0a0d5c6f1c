/*
 * Pins down number layout, item substitution, UTF-8 conversion and upper-casing by comparing exact
 * output strings. The number cases form a table run through one loop, while malformed formats must
 * throw and malformed UTF-8 must be replaced.
 */
#include "engine/core/text_format.h"

#include <gtest/gtest.h>

#include "engine/core/letter_case.h"

namespace velkor {
namespace {

TEST(TextFormat, LaysOutNumbers) {
    // Several rows guard rounding. 999.95 carries into a new thousands group, 0.5 rounds away from
    // zero, and -0.04 loses its sign once it rounds to zero. The float 2.675f lies slightly below
    // 2.675, so 2.68 comes out only if its short decimal form is rounded.
    const struct {
        FormatArgument value;
        const char* specifier;
        const char* text;
    } cases[] = {{1234567, "N0", "1,234,567"},
                 {-999, "N0", "-999"},
                 {999.95, "N1", "1,000.0"},
                 {2.675f, "F2", "2.68"},
                 {0.5, "F0", "1"},
                 {-0.04, "F1", "0.0"},
                 {3, "F", "3.00"},
                 {7, "00", "07"},
                 {-7, "D3", "-007"},
                 {0, "#,##0", "0"},
                 {1.5, "0.##", "1.5"},
                 {2.0, "0.##", "2"},
                 {0.256, "0.0%", "25.6%"},
                 {0.5, "P0", "50 %"},
                 {255, "X4", "00FF"},
                 {0.1f, "", "0.1"},
                 {true, "", "True"},
                 {"text", "N0", "text"}};
    for (const auto& [value, specifier, text] : cases) EXPECT_EQ(FormatValue(value, specifier), text);
}

TEST(TextFormat, FillsItemsInAnyOrder) {
    // Doubled braces are literal ones. Width 5 pads 2.3 on the left, width -4 pads ab on the
    // right.
    EXPECT_EQ(FormatText("{{{1}}} {0,5:F1}|{1,-4}|", 2.25, "ab"), "{ab}   2.3|ab  |");
    for (const char* format : {"{1}", "{0", "}", "{x}", "{}", "{0,}", "{0,99999999}", "{0:Q}"}) {
        EXPECT_THROW(FormatText(format, 1), FormatError) << format;
    }
}

TEST(Text, DecodesUtf8AndSurvivesDamage) {
    EXPECT_EQ(Text::DecodeUtf8("aé€😀"), U"aé€😀");
    EXPECT_EQ(Text::EncodeUtf8(U"aé€😀"), "aé€😀");
    // Four damaged bytes give four replacement characters, and the z between them survives.
    EXPECT_EQ(Text::DecodeUtf8("\xC0\x80z\xE2\x82"), U"\uFFFD\uFFFDz\uFFFD\uFFFD");
    EXPECT_EQ(Text::Truncate("é€😀", 2), "é€");
}

TEST(LetterCase, ConvertsIntoAStringThatHeldAnotherText) {
    std::string upper = "a longer text that was there before";
    LetterCase::Upper("ñandú iki\xC0", upper, LetterCase::Rules::Turkish);
    EXPECT_EQ(upper, "ÑANDÚ İKİ\uFFFD");
    EXPECT_EQ(upper, LetterCase::Upper("ñandú iki\xC0", LetterCase::Rules::Turkish));
}

}  // namespace
}  // namespace velkor
