#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/text.h"

namespace velkor {

/// One argument of a composite format: a number, or anything that has a text.
class FormatArgument {
public:
    FormatArgument(std::integral auto value) : _value(static_cast<int64_t>(value)) {}
    FormatArgument(bool value) : _value(std::string(value ? "True" : "False")) {}
    FormatArgument(char value) : _value(std::string(1, value)) {}
    FormatArgument(float value) : _value(value) {}
    FormatArgument(double value) : _value(value) {}
    FormatArgument(const char* value) : _value(std::string(value)) {}
    FormatArgument(std::string_view value) : _value(std::string(value)) {}
    FormatArgument(std::string value) : _value(std::move(value)) {}

    template <class T>
        requires requires(const T& value) { std::string(value.ToString()); }
    FormatArgument(const T& value) : _value(std::string(value.ToString())) {}

    /// A number takes `Fn` (fixed), `Nn` (fixed and grouped), `Pn` (percent), `Dn` (padded), `Xn` or `xn`
    /// (hexadecimal), or a picture such as "00", "0.##" or "#,##0". Halves round away from zero, the decimal
    /// mark is always '.' and the group mark ','. A text ignores the specifier.
    std::string ToText(std::string_view specifier = {}) const;

private:
    std::variant<int64_t, float, double, std::string> _value;
};

/// Fills the items `{index[,width][:specifier]}` of a format that is only known at run time, such as a
/// translation. Doubled braces stand for themselves. Throws `FormatError` for a malformed item or a missing
/// argument.
std::string FormatTextWith(std::string_view format, std::span<const FormatArgument> arguments);

/// The same, but a format that fails comes back as it stands.
std::string FormatTextOrRaw(std::string_view format, std::span<const FormatArgument> arguments);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... arguments) {
    return FormatTextWith(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

/// One value with one specifier: `FormatValue(1234, "N0")` is "1,234".
inline std::string FormatValue(const FormatArgument& value, std::string_view specifier = {}) {
    return value.ToText(specifier);
}

}  // namespace velkor
