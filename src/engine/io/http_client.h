#pragma once

#include "engine/core/task.h"
#include "engine/io/http.h"

namespace velkor {

/// Carries a world's web requests. Provide one to keep them off the network.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    /// A failure is a response with an error, never an exception.
    virtual Task<HttpResponse> Send(HttpRequest request) = 0;
};

/// Requests through the current world's client. The real one speaks only http and https, verifies
/// certificates, never blocks, and answers in a later frame.
namespace Http {

Task<HttpResponse> Send(HttpRequest request);
Task<HttpResponse> Get(std::string url);
Task<HttpResponse> Post(std::string url, std::string body, std::string contentType = "application/json");
Task<HttpResponse> PostForm(std::string url, std::vector<HttpFormPart> form);

}  // namespace Http
}  // namespace velkor
