#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The rules of a player's name, which every other player reads on the boards: the naming popup's (4 to 15
/// letters, not the placeholder), and that it shows something and cannot turn the text around it.
namespace velkor::NameRules {

constexpr size_t MinLetters = 4;
constexpr size_t MaxLetters = 15;

/// The rule that the name breaks, in words for the refusal; none for a good name.
std::optional<std::string_view> Broken(std::string_view name);

}  // namespace velkor::NameRules
