/*
 * Cuts, searches, compares and converts UTF-8 text. TakeCharacter is the one decoder: DecodeUtf8
 * and Truncate call it over and over on a shrinking view, so they agree on where a character ends.
 * AppendUtf8 does the reverse, and EncodeUtf8 calls it for each character. The case helpers change
 * ASCII letters only, so the bytes of longer sequences pass through them as they are.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <bit>

namespace velkor::Text {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The number of leading one bits is the length of the sequence: 0 for ASCII, 2 to 4 for a lead
    // byte. A 1 marks a continuation byte, which cannot start a character.
    const auto length = static_cast<size_t>(std::countl_one(lead));
    const std::string_view sequence = text.substr(0, length);
    // Only the lead goes now; the rest follows once the sequence has proved valid. So E2 82 41
    // gives U+FFFD twice and then 'A', and the letter is not swallowed.
    text.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || sequence.size() < length) return ReplacementCharacter;

    // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x0F, which leaves 2; the loop
    // then makes 0x82 and 0x20AC.
    char32_t character = lead & (0x7F >> length);
    for (const char next : sequence.substr(1)) {
        if ((next & 0xC0) != 0x80) return ReplacementCharacter;
        character = character << 6 | (next & 0x3F);
    }
    // Indexed by length: the lowest value that needs so many bytes. C0 80 decodes to 0, which is
    // below 0x80, and is refused as overlong.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < Smallest[length] || character > 0x10FFFF || isSurrogate) return ReplacementCharacter;
    text.remove_prefix(length - 1);
    return character;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    // The subtraction below needs both searches to succeed, so a text with nothing to keep leaves
    // here.
    if (first == text.npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever. The view moves past each match, so what `to`
    // brings in is not searched again.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        pieces.emplace_back(text.substr(0, at));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) result += separator;
        result += pieces[i];
    }
    return result;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) AppendUtf8(text, c);
    return text;
}

void AppendUtf8(std::string& text, char32_t character) {
    constexpr unsigned char LeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    // Counts the continuation bytes: U+20AC passes the first two tests, so 2 follow the lead E0 |
    // 2.
    int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(LeadMarks[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

std::string Truncate(std::string_view text, size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) TakeCharacter(rest);
    return std::string(text.substr(0, text.size() - rest.size()));
}

}  // namespace velkor::Text
