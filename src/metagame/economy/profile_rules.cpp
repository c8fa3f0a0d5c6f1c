#include "metagame/economy/profile_rules.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "data/config_database.h"
#include "engine/core/text.h"

namespace velkor::ProfileRules {
namespace {

using Range = std::pair<char32_t, char32_t>;  ///< both ends included

/// Characters that set or embed a direction of writing, or isolate one: in a name they turn the text that
/// follows it on a board, or hide what it says.
constexpr std::array<Range, 5> DirectionControls{{
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200E, 0x200F},  // left-to-right and right-to-left marks
    {0x202A, 0x202E},  // embeddings, overrides and their pop
    {0x2066, 0x2069},  // isolates and their pop
    {0xFFF9, 0xFFFB},  // interlinear annotations
}};

/// Spaces, format characters and fillers that draw nothing of their own.
constexpr std::array<Range, 22> Blanks{{
    {0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F},   {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
}};

template <size_t Count>
bool IsIn(const std::array<Range, Count>& ranges, char32_t character) {
    return std::ranges::any_of(
        ranges, [&](const Range& range) { return character >= range.first && character <= range.second; });
}

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

}  // namespace

std::optional<std::string_view> BrokenName(std::string_view name) {
    // Decoded into room of its own, as a name is short: one letter beyond the most tells a name too long.
    std::array<char32_t, MaxLetters + 1> letters;
    size_t count = 0;
    for (std::string_view rest = name; !rest.empty() && count < letters.size();)
        letters[count++] = Text::TakeCharacter(rest);
    if (count < MinLetters || count > MaxLetters) return "is not 4 to 15 letters long";
    const std::span<const char32_t> characters(letters.data(), count);
    if (std::ranges::any_of(characters, IsControl)) return "holds a control character";
    if (std::ranges::any_of(characters,
                            [](char32_t character) { return IsIn(DirectionControls, character); }))
        return "holds a character that turns the direction of writing";
    if (std::ranges::all_of(characters, [](char32_t character) { return IsIn(Blanks, character); }))
        return "shows nothing";
    if (Text::ToLower(std::string(Text::Trim(name))) == "player") return "is the placeholder";
    return std::nullopt;
}

ActionOutcome ChangeName(PlayerLedger player, std::string name, UniqueId flagId, UniqueId profileImageId) {
    // The name that the player has is theirs already; only a new one must keep the rules.
    const auto broken = name == ShownName(player.record) ? std::nullopt : BrokenName(name);
    if (broken) return ActionOutcome::Unknown(fmt::format("\"Name\" {}", *broken));
    if (!player.catalogue.Flags().Contains(flagId)) return ActionOutcome::Unknown("\"FlagID\" is no flag");
    if (!player.catalogue.ProfileImages().Contains(profileImageId))
        return ActionOutcome::Unknown("\"ProfileImageId\" is no picture");
    ProfileRecord& record = player.record;
    // A name that differs from the one the player has is theirs: the first sign-in sends the one that the
    // backend gave, with the device's flag, and chooses nothing.
    record.nameChosen = record.nameChosen || name != ShownName(record);
    record.name = std::move(name);
    record.flagId = flagId;
    record.profileImageId = profileImageId;
    return {};
}

void TakeBackName(PlayerLedger player, std::string name, UniqueId flagId, UniqueId profileImageId,
                  bool nameChosen) {
    ProfileRecord& record = player.record;
    record.name = std::move(name);
    record.flagId = flagId;
    record.profileImageId = profileImageId;
    record.nameChosen = nameChosen;
}

}  // namespace velkor::ProfileRules
