#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

/// Headers or query parameters, in order. A name may repeat.
using NameValues = std::vector<std::pair<std::string, std::string>>;

/// One part of a multipart form. A part with a file name is an upload.
struct HttpFormPart {
    std::string name;
    std::string content;
    std::string fileName;
    std::string contentType;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    NameValues headers;
    std::string body;
    std::vector<HttpFormPart> form;  ///< posted in place of the body
    double timeout = 30.0;           ///< s of real time for the whole exchange; 0 waits for ever
    size_t maxResponseBytes = 64 << 20;

    /// The first header of that name, whatever its case; empty when there is none.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 0;  ///< 0 when no whole answer came
    std::string body;
    std::string error;  ///< why there is no answer, or "HTTP 404" and the like; empty on success

    bool IsSuccess() const { return status >= 200 && status < 300; }
    bool IsNetworkError() const { return status == 0; }
};

namespace Http {

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string Escape(std::string_view text);

}  // namespace Http
}  // namespace velkor
