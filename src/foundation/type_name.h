#pragma once

#include <string_view>

namespace velkor {

/// The name of a class with its namespaces: "velkor::AppDateTime".
template <class T>
constexpr std::string_view TypeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

/// The name alone: "AppDateTime".
template <class T>
constexpr std::string_view ShortTypeName() {
    return TypeName<T>().substr(TypeName<T>().rfind(':') + 1);
}

}  // namespace velkor
