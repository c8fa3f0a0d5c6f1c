/*
 * Prepares amounts and names for display. Emoji are removed on decoded code points, since one
 * emoji may span several of them, while device names are cleaned by a pattern and then trimmed and
 * shortened.
 */
#include "foundation/text/string_formatter.h"

#include <algorithm>
#include <regex>

#include "engine/core/text.h"
#include "foundation/text/formatting.h"

namespace velkor::StringFormatter {
namespace {

constexpr size_t MaxNameLength = 10;

constexpr char32_t Joiner = 0x200D;
constexpr char32_t EmojiSelector = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;

/// Characters that are emoji by themselves. The last two ranges hold the flags, skin tones and tags.
constexpr std::pair<char32_t, char32_t> EmojiRanges[] = {
    {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2139, 0x2139},   {0x2194, 0x2199},  {0x21A9, 0x21AA},
    {0x231A, 0x231B}, {0x2328, 0x2328}, {0x23CF, 0x23CF},   {0x23E9, 0x23FA},  {0x24C2, 0x24C2},
    {0x25AA, 0x25AB}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0},   {0x25FB, 0x25FE},  {0x2600, 0x27BF},
    {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C},   {0x2B50, 0x2B55},  {0x3030, 0x3030},
    {0x303D, 0x303D}, {0x3297, 0x3299}, {0x1F000, 0x1FAFF}, {0xE0020, 0xE007F}};

bool IsEmoji(char32_t character) {
    return std::ranges::any_of(EmojiRanges, [character](const auto& range) {
        return character >= range.first && character <= range.second;
    });
}

}  // namespace

std::string FormatAmount(int64_t amount, bool showX) {
    return (showX ? "x" : "") + Utils::FormatNumber(amount);
}

std::string Trim(std::string_view text) {
    return std::string(Text::Trim(text, " "));
}

std::string WithoutEmojis(std::string_view text) {
    const std::u32string characters = Text::DecodeUtf8(text);
    std::u32string kept;
    bool inEmoji = false;
    for (size_t i = 0; i < characters.size(); ++i) {
        // A mark makes an emoji of the character before it. A joiner also has its uses in ordinary words.
        const auto isMark = [&](size_t at) {
            return characters[at] == EmojiSelector || characters[at] == Keycap;
        };
        // The digit of a keycap emoji goes because a mark follows it. A joiner goes only after
        // something already dropped, so one between letters stays. At the last character, `i + 1`
        // reads the string's terminating null, which is no mark.
        inEmoji =
            IsEmoji(characters[i]) || isMark(i) || isMark(i + 1) || (inEmoji && characters[i] == Joiner);
        if (!inEmoji) kept += characters[i];
    }
    return Text::EncodeUtf8(kept);
}

// Cuts out the model with its possessive and linking words: "Maria's iPad mini" leaves "Maria",
// "iPhone de Ana" leaves "Ana". A bare "iPhone" leaves an empty name. Blanks are trimmed before
// shortening, so they use up none of the permitted length.
std::string SanitizeDeviceName(std::string_view name) {
    static const std::regex model(
        "(’s)?('s)? ?(iPhone|iPad|iPod)( ?[0-9]?s?)?( ?Plus)?( ?touch)?( ?SE)?( ?air)?( ?mini)? ?"
        "(d[a|o|e|i|']|od|'?u?|v[ao]n)? ?",
        std::regex::icase);
    return Text::Truncate(Trim(std::regex_replace(std::string(name), model, "")), MaxNameLength);
}

}  // namespace velkor::StringFormatter
