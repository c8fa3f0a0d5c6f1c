#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

/// Declares the name table of an enum, beside it:
///
///     enum class Surface { Asphalt, Grass = 4 };
///     VELKOR_ENUM_NAMES(Surface, Asphalt, Grass);
///
/// For a nested enum write `VELKOR_ENUM_NAMES(Car::Gear, ...)` after the class, or
/// `friend VELKOR_ENUM_NAMES(Gear, ...)` inside it. Where the names differ from the enumerators, write
/// the function `NameTable` by hand.
#define VELKOR_ENUM_NAMES(Enum, ...)                                               \
    constexpr auto NameTable(Enum) {                                               \
        using enum Enum;                                                           \
        return ::velkor::detail::PairWithNames<Enum>({__VA_ARGS__}, #__VA_ARGS__); \
    }                                                                              \
    static_assert(true)

namespace velkor {

/// One row of an enum's name table.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

namespace detail {

template <class E, std::size_t Count>
constexpr std::array<EnumEntry<E>, Count> PairWithNames(const E (&values)[Count], const char* names) {
    std::array<EnumEntry<E>, Count> table{};
    for (std::size_t i = 0; i < Count; ++i) {
        while (*names == ',' || *names == ' ') ++names;
        const char* first = names;
        while (*names != ',' && *names != ' ' && *names != '\0') ++names;
        table[i] = {values[i], std::string_view(first, static_cast<std::size_t>(names - first))};
    }
    return table;
}

}  // namespace detail

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { NameTable(value); };

/// Every value of `E` with its name, in the order of the table.
template <NamedEnum E>
inline constexpr auto EnumEntries = NameTable(E{});

/// Every value of `E`, in the order of the table.
template <NamedEnum E>
inline constexpr auto EnumValues = [] {
    std::array<E, EnumEntries<E>.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = EnumEntries<E>[i].value;
    return values;
}();

/// Empty for a value that is not in the table.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumEntries<E>) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

/// The value with exactly this name.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumEntries<E>) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

/// The value with this number, if the table has one: the check for numbers from outside.
template <NamedEnum E>
constexpr std::optional<E> EnumFromInteger(std::int64_t number) {
    for (const auto& entry : EnumEntries<E>) {
        if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
    }
    return std::nullopt;
}

}  // namespace velkor
