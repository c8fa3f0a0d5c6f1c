#include "engine/io/http.h"

#include <fmt/core.h>

#include "engine/core/text.h"

namespace velkor {

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Text::EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

std::string Http::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool isAlphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (isAlphanumeric || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

}  // namespace velkor
