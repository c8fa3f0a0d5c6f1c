/*
 * Builds JSON web requests with optional Basic credentials, sends them and reports each one to
 * monitoring. `Get` chains the other two functions: `CreateRequest` assembles address, query and
 * headers, then `GetResponse` sends the result and waits. A reply without a body becomes an empty
 * optional whatever its status, so callers cannot tell it from a request that got no answer.
 */
#include "data/remote/secure_networking.h"

#include "engine/core/text_format.h"
#include "engine/io/crypto.h"
#include "engine/io/http_client.h"
#include "foundation/reporting/monitor.h"
#include "foundation/time/app_date_time.h"

namespace velkor::SecureNetworking {
namespace {

// Region "eu" with an empty adid gives "?region=eu"; if every value is empty, a bare "?" remains.
// Escaping both sides keeps an "&" or "=" inside a value from splitting the pair.
std::string QueryText(const NameValues& query) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : query) {
        if (!value.empty()) pairs.push_back(Http::Escape(name) + "=" + Http::Escape(value));
    }
    return "?" + Text::Join(pairs, "&");
}

}  // namespace

HttpRequest CreateRequest(std::string baseAddress, std::string_view path, std::string method,
                          std::string_view login, std::string_view password, std::string body,
                          const std::optional<NameValues>& query, const NameValues& headers) {
    HttpRequest request{.method = std::move(method),
                        .url = std::move(baseAddress),
                        .headers = {{"Content-Type", "application/json; charset=UTF-8"}},
                        .body = std::move(body)};
    // Leaves one slash at the joint: "host/api" and "/config" become "host/api/config".
    if (!request.url.ends_with('/')) request.url += '/';
    request.url += path.starts_with('/') ? Text::Trim(path, "/") : path;
    if (query) request.url += QueryText(*query);

    if (!login.empty() && !password.empty()) {
        const std::string credentials = Crypto::ToBase64(fmt::format("{}:{}", login, password));
        request.headers.emplace_back("Authorization", "Basic " + credentials);
    }
    request.headers.insert(request.headers.end(), headers.begin(), headers.end());
    return request;
}

Task<std::optional<Response>> GetResponse(HttpRequest request) {
    const DateTime sent = AppDateTime::UtcNow();
    // The request is not moved from, because the report below still reads its address and method.
    HttpResponse answer = co_await Http::Send(request);

    const bool hasBody = !answer.body.empty();
    const int64_t milliseconds = (AppDateTime::UtcNow() - sent).Ticks() / TimeSpan::TicksPerMillisecond;
    EventParameters report{{"url", request.url},
                           {"method", request.method},
                           {"statusCode", hasBody ? FormatValue(answer.status) : "null"},
                           {"duration", FormatValue(milliseconds)}};
    if (hasBody) report["contentLength"] = FormatValue(answer.body.size());
    Monitor("SecureNetworking").LogEvent("request", report);

    if (!hasBody) co_return std::nullopt;
    // The body is moved out last, after its size has been reported.
    co_return Response{answer.status, std::move(answer.body)};
}

Task<std::optional<Response>> Get(std::string baseAddress, std::string_view path, std::string_view login,
                                  std::string_view password, const std::optional<NameValues>& query,
                                  const NameValues& headers) {
    // Not a coroutine itself: the views and references are used up while the request is built, so
    // they need not outlive this call.
    return GetResponse(
        CreateRequest(std::move(baseAddress), path, "GET", login, password, {}, query, headers));
}

}  // namespace velkor::SecureNetworking
