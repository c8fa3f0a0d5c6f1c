#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

/// Text that does not have the form that its reader expects.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Helpers for UTF-8 text. Letter case means ASCII case, whatever the locale.
namespace Text {

inline constexpr std::string_view Whitespace = " \t\r\n\v\f";

std::string_view Trim(std::string_view text, std::string_view characters = Whitespace);
bool IsBlank(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Keeps empty pieces, so the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// Each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
/// Takes one character off the front of a text that is not empty, as DecodeUtf8 reads it.
char32_t TakeCharacter(std::string_view& text);
void AppendUtf8(std::string& text, char32_t character);
/// The first `count` characters; never cuts one in half.
std::string Truncate(std::string_view text, size_t count);

/// Writes the text through an output iterator and returns the iterator after it.
template <class Output>
Output CopyTo(std::string_view text, Output out) {
    for (const char c : text) *out++ = c;
    return out;
}

/// The whole text as a number. Blanks around it and a plus sign are allowed.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Text
}  // namespace velkor
