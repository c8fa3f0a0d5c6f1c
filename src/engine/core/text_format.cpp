/*
 * Fills composite formats with arguments whose layout is chosen at run time. FormatTextWith scans
 * the format and hands each item to FillItem, which reads index, width and specifier and asks the
 * argument for its text. For numbers, NumberText writes plain decimal digits, picks a Layout from
 * a letter or a picture, and LayOut rounds and arranges the digits as a string. Failures travel up
 * as FormatError, which FormatTextOrRaw turns into the unchanged format.
 */
#include "engine/core/text_format.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace velkor {
namespace {

constexpr int MaxPrecision = 99;
constexpr int MaxWidth = 10'000;

/// How a number is laid out; every specifier but the hexadecimal one comes down to this.
struct Layout {
    size_t minWholeDigits = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string_view prefix;
    std::string_view suffix;
};

/// The shortest digits that read back as the value. Rounding these, and not the binary value, makes 2.675
/// round up as a reader expects.
template <class Number>
std::string PlainDigits(Number value) {
    // Fixed notation has no exponent, so a double can be long: the smallest one is "0.", 323 zeros
    // and a 5.
    char buffer[400];
    if constexpr (std::integral<Number>) {
        return {buffer, std::to_chars(buffer, std::end(buffer), value).ptr};
    } else {
        return {buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed).ptr};
    }
}

// Adds one to the last digit and carries leftwards: "199" becomes "200". When every digit was a 9
// the text grows, "99" to "100", so callers must count decimals from the right.
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (++*digit <= '9') return;
        *digit = '0';
    }
    digits.insert(0, 1, '1');
}

/// The digits of an unsigned number times 10^decimals, rounded to a whole.
std::string ScaleAndRound(std::string_view number, size_t decimals) {
    // Without a point, `find` gives npos; the clamps here and below then make the fraction empty.
    const size_t point = std::min(number.find('.'), number.size());
    std::string fraction(number.substr(std::min(point + 1, number.size())));
    // Keeps one digit beyond the wanted ones, and that digit alone decides the rounding. For 2.675
    // and 2 decimals, "267" is followed by a 5 and becomes "268".
    fraction.resize(decimals + 1, '0');
    std::string digits = std::string(number.substr(0, point)) + fraction.substr(0, decimals);
    if (fraction.back() >= '5') Increment(digits);
    return digits;
}

std::string LayOut(std::string_view number, const Layout& layout) {
    bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);
    // Two more digits multiply a percentage by 100 without arithmetic. With 1 decimal, 0.1234
    // gives "0123", which is split below into 12 and 3.
    const std::string digits = ScaleAndRound(number, layout.maxDecimals + (layout.percent ? 2 : 0));
    // Judged after rounding, so that -0.001 with two decimals is "0.00" and not "-0.00".
    negative = negative && digits.find_first_not_of('0') != digits.npos;

    std::string whole = digits.substr(0, digits.size() - layout.maxDecimals);
    std::string fraction = digits.substr(whole.size());
    // For a zero the search gives npos and everything is erased; the next line puts back as many
    // zeros as the layout asks for. With none asked for, 0.5 under "#.#" is ".5".
    whole.erase(0, whole.find_first_not_of('0'));
    if (whole.size() < layout.minWholeDigits) whole.insert(0, layout.minWholeDigits - whole.size(), '0');
    // Works from the right, so the places still to come do not shift: 1234567 gets its first comma
    // at 4 and the next at 1.
    for (size_t at = whole.size(); layout.grouped && at > 3;) whole.insert(at -= 3, 1, ',');
    while (fraction.size() > layout.minDecimals && fraction.back() == '0') fraction.pop_back();
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", layout.prefix, whole, fraction.empty() ? "" : ".",
                       fraction, layout.suffix);
}

// Reads a picture as prefix, digit places and suffix. "#,##0.0#" means at least one whole digit,
// grouping, and one to two decimals. A percent sign stays in the prefix or suffix, and so is
// printed as well as scaling the number.
Layout PictureLayout(std::string_view picture) {
    // The point counts here, so ".00" keeps it in the body. Whenever `last` is found, `first` is
    // too, since it looks for the same signs and more.
    const size_t first = picture.find_first_of("0#.");
    const size_t last = picture.find_last_of("0#");
    if (last == picture.npos) throw FormatError(fmt::format("Unknown number format '{}'", picture));
    const std::string_view body = picture.substr(first, last + 1 - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    // A fraction without a '0' makes `find_last_of` give npos, and adding 1 wraps that to 0: no
    // decimal is forced.
    return {.minWholeDigits = static_cast<size_t>(std::ranges::count(whole, '0')),
            .minDecimals = fraction.find_last_of('0') + 1,
            .maxDecimals = fraction.size(),
            .grouped = Text::Contains(whole, ","),
            .percent = Text::Contains(picture, "%"),
            .prefix = picture.substr(0, first),
            .suffix = picture.substr(last + 1)};
}

template <class Number>
std::string NumberText(Number value, std::string_view specifier) {
    if constexpr (std::floating_point<Number>) {
        // These have no digits to lay out, so they leave before the specifier is looked at.
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    }
    const std::string digits = PlainDigits(value);
    if (specifier.empty()) return digits;

    const auto precision = Text::Parse<size_t>(specifier.substr(1));
    // A lone letter has no precision and gets the defaults below. The picture "00" also passes
    // this test, with precision 0, but matches no case and goes on to PictureLayout.
    if (specifier.size() == 1 || (precision && *precision <= MaxPrecision)) {
        const size_t decimals = precision.value_or(2);
        Layout fixed{.minDecimals = decimals, .maxDecimals = decimals};
        switch (Text::ToUpper(specifier).front()) {
            case 'G':
            case 'R': return digits;
            case 'F': return LayOut(digits, fixed);
            case 'N': fixed.grouped = true; return LayOut(digits, fixed);
            // Grouped, scaled by 100 and followed by a blank and the sign: 0.256 with "P1" is
            // "25.6 %".
            case 'P': return LayOut(digits, {1, decimals, decimals, true, true, "", " %"});
            // No decimals are kept, so a fraction is rounded to a whole. The minimum of 1 lets
            // "D0" still show a zero.
            case 'D': return LayOut(digits, {.minWholeDigits = std::max<size_t>(precision.value_or(1), 1)});
            case 'X':
                if constexpr (std::integral<Number>) {
                    // The cast shows a negative number in two's complement: -1 becomes sixteen
                    // f's.
                    auto hex = fmt::format("{:0{}x}", static_cast<uint64_t>(value), precision.value_or(1));
                    return specifier.front() == 'X' ? Text::ToUpper(hex) : hex;
                }
                throw FormatError("Only integers have a hexadecimal form");
            default: break;
        }
    }
    return LayOut(digits, PictureLayout(specifier));
}

/// `item` is what stands between the braces.
std::string FillItem(std::string_view item, std::span<const FormatArgument> arguments) {
    // Only the first colon separates; later ones belong to the specifier. The comma is looked for
    // in the head alone, so that "{0:#,##0}" has no width.
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    const auto index = Text::Parse<size_t>(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : Text::Parse<int>(head.substr(comma + 1));
    // The limit also keeps the negation of a negative width within the range of int.
    if (!index || !width || *width > MaxWidth || *width < -MaxWidth) {
        throw FormatError(fmt::format("Malformed format item '{}'", item));
    }
    if (*index >= arguments.size()) throw FormatError(fmt::format("No argument for format item '{}'", item));

    const std::string text = arguments[*index].ToText(colon == item.npos ? "" : item.substr(colon + 1));
    if (*width == 0) return text;
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

// The branch is settled at compile time for each alternative, so NumberText is never built for a
// string. A float is kept as a float, so 0.1f reads "0.1" and not the longer digits of its double.
std::string FormatArgument::ToText(std::string_view specifier) const {
    return std::visit(
        [specifier]<class T>(const T& value) {
            if constexpr (std::same_as<T, std::string>) {
                return value;
            } else {
                return NumberText(value, specifier);
            }
        },
        _value);
}

std::string FormatTextWith(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string result;
    for (size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c != '{' && c != '}') {
            result += c;
        } else if (at + 1 < format.size() && format[at + 1] == c) {
            // Steps over the second brace, so "{{0}}" comes out as "{0}".
            result += format[++at];
        } else {
            const size_t end = format.find('}', at);
            if (c == '}' || end == format.npos) throw FormatError("Unbalanced brace in a format");
            result += FillItem(format.substr(at + 1, end - at - 1), arguments);
            // The loop's own step then passes the closing brace. Text from an argument goes
            // straight to the result, so braces in it are not read as items.
            at = end;
        }
    }
    return result;
}

// Whatever was filled in before the failure is dropped. Exceptions other than FormatError still
// reach the caller.
std::string FormatTextOrRaw(std::string_view format, std::span<const FormatArgument> arguments) {
    try {
        return FormatTextWith(format, arguments);
    } catch (const FormatError&) {
        return std::string(format);
    }
}

}  // namespace velkor
