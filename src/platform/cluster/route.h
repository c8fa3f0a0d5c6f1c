#pragma once

#include <string>

namespace velkor {

/// The address of a remote method: "type.service.method", or "service.method".
struct Route {
    std::string svType;
    std::string service;
    std::string method;

    /// Throws `FormatError`.
    static Route FromString(std::string_view text);
    std::string ToString() const;
};

}  // namespace velkor
