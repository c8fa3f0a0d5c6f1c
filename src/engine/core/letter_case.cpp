/*
 * Converts UTF-8 text one character at a time: each public function hands the shared loop a small
 * test that decides, from the character before, whether the next one becomes a capital. The C
 * library's wide-character tables do the mapping, except for the Turkish i.
 */
#include "engine/core/letter_case.h"

#include <clocale>
#include <cwctype>

#include "engine/core/text.h"

namespace velkor::LetterCase {
namespace {

/// The C library's Unicode tables, whatever locale the process runs in.
locale_t Unicode() {
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        // Falls back to the plain "C" locale where the system has no "C.UTF-8".
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

char32_t ToUpper(char32_t c, Rules rules) {
    // One character maps to one character, so ß can't become "SS" here.
    return rules == Rules::Turkish && c == U'i' ? U'İ' : towupper_l(c, Unicode());
}

char32_t ToLower(char32_t c, Rules rules) {
    return rules == Rules::Turkish && c == U'I' ? U'ı' : towlower_l(c, Unicode());
}

/// `isCapital` gets the character before, or 0 at the start.
void Convert(std::string_view text, Rules rules, bool (*isCapital)(char32_t previous), std::string& out) {
    // `text` must not view `out`, which is emptied before the first character is read.
    out.clear();
    for (char32_t previous = 0; !text.empty();) {
        const char32_t c = Text::TakeCharacter(text);
        previous = isCapital(previous) ? ToUpper(c, rules) : ToLower(c, rules);
        Text::AppendUtf8(out, previous);
    }
}

std::string Convert(std::string_view text, Rules rules, bool (*isCapital)(char32_t previous)) {
    std::string out;
    Convert(text, rules, isCapital, out);
    return out;
}

}  // namespace

std::string Upper(std::string_view text, Rules rules) {
    return Convert(text, rules, [](char32_t) { return true; });
}

void Upper(std::string_view text, std::string& out, Rules rules) {
    Convert(text, rules, [](char32_t) { return true; }, out);
}

std::string Lower(std::string_view text, Rules rules) {
    return Convert(text, rules, [](char32_t) { return false; });
}

std::string Sentence(std::string_view text, Rules rules) {
    // A leading space or quote uses up the capital: " abc" stays " abc".
    return Convert(text, rules, [](char32_t previous) { return previous == 0; });
}

std::string Title(std::string_view text, Rules rules) {
    // The apostrophe is exempt so that "don't" gives "Don't", not "Don'T".
    return Convert(text, rules,
                   [](char32_t previous) { return previous != U'\'' && !iswalnum_l(previous, Unicode()); });
}

}  // namespace velkor::LetterCase
