#pragma once

#include <string>
#include <string_view>

/// Letter case in every alphabet, for UTF-8 text that the player reads.
namespace velkor::LetterCase {

/// Turkish pairs the dotted and the dotless i differently.
enum class Rules { Common, Turkish };

std::string Upper(std::string_view text, Rules rules = Rules::Common);
/// The same into `out`, whose storage is reused: for text that is converted over and over.
void Upper(std::string_view text, std::string& out, Rules rules = Rules::Common);
std::string Lower(std::string_view text, Rules rules = Rules::Common);
/// The first character in upper case and the rest in lower case.
std::string Sentence(std::string_view text, Rules rules = Rules::Common);
/// The first letter of each word in upper case and the rest in lower case.
std::string Title(std::string_view text, Rules rules = Rules::Common);

}  // namespace velkor::LetterCase
