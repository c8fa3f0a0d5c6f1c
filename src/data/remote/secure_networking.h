#pragma once

#include <optional>

#include "engine/core/task.h"
#include "engine/io/http.h"

/// Requests to the game's own web services, each reported to monitoring.
namespace velkor::SecureNetworking {

struct Response {
    int statusCode = 0;
    std::string dataAsText;  ///< the body as it came, which the game's services send as UTF-8

    bool IsSuccess() const { return (statusCode >= 200 && statusCode < 300) || statusCode == 304; }
};

/// Query parameters with empty values are left out. Credentials are sent only when both are given.
HttpRequest CreateRequest(std::string baseAddress, std::string_view path, std::string method,
                          std::string_view login, std::string_view password, std::string body = {},
                          const std::optional<NameValues>& query = {}, const NameValues& headers = {});

/// Nothing when no body arrived.
Task<std::optional<Response>> GetResponse(HttpRequest request);

Task<std::optional<Response>> Get(std::string baseAddress, std::string_view path, std::string_view login,
                                  std::string_view password, const std::optional<NameValues>& query = {},
                                  const NameValues& headers = {});

}  // namespace velkor::SecureNetworking
