#include "engine/io/http_client.h"

#include <cmath>
#include <map>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr const char* WebProtocols = "http,https";
constexpr long MaxRedirects = 5;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

/// One exchange in flight.
class Transfer {
public:
    explicit Transfer(HttpRequest request) : _request(std::move(request)) {
        Set(CURLOPT_URL, _request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, WebProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(_request.timeout * 1000)));
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (IsLoopback(_request.url)) Set(CURLOPT_PROXY, "");
        SetHeaders();
        SetBody();
    }

    CURL* Handle() const { return _easy.get(); }
    Task<HttpResponse> GetTask() const { return _outcome.GetTask(); }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response;
        if (result == CURLE_OK) {
            response = {static_cast<int>(status), std::move(_received)};
            if (!response.IsSuccess()) response.error = fmt::format("HTTP {}", status);
        } else {
            response.error =
                result == CURLE_WRITE_ERROR ? "The answer is too large" : curl_easy_strerror(result);
        }
        _outcome.SetResult(std::move(response));
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(Handle(), option, value); }

    void SetHeaders() {
        _headers.reset(curl_slist_append(nullptr, "Expect:"));  // saves uploads a round trip
        for (const auto& [name, value] : _request.headers) {
            std::string line = name + ": " + value;
            std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
            curl_slist_append(_headers.get(), line.c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers.get());
    }

    void SetBody() {
        if (!_request.form.empty()) return SetForm();
        if (_request.method == "GET") return;
        if (_request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
        if (_request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        Set(CURLOPT_POSTFIELDS, _request.body.data());
    }

    void SetForm() {
        _form.reset(curl_mime_init(Handle()));
        for (const HttpFormPart& field : _request.form) {
            curl_mimepart* part = curl_mime_addpart(_form.get());
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.content.data(), field.content.size());
            if (!field.fileName.empty()) curl_mime_filename(part, field.fileName.c_str());
            if (!field.contentType.empty()) curl_mime_type(part, field.contentType.c_str());
        }
        Set(CURLOPT_MIMEPOST, _form.get());
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        if (self._received.size() + count > self._request.maxResponseBytes) return 0;
        self._received.append(bytes, count);
        return count;
    }

    HttpRequest _request;
    std::string _received;
    TaskSource<HttpResponse> _outcome;
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<curl_mime, curl_mime_free> _form;
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};  ///< last, as it points into the others
};

class CurlHttpClient final : public IHttpClient {
public:
    ~CurlHttpClient() override {
        for (const auto& [handle, transfer] : _transfers) curl_multi_remove_handle(_multi.get(), handle);
    }

    Task<HttpResponse> Send(HttpRequest request) override {
        auto transfer = std::make_unique<Transfer>(std::move(request));
        CURL* const handle = transfer->Handle();
        if (const CURLMcode failure = curl_multi_add_handle(_multi.get(), handle)) {
            return Completed(HttpResponse{.error = curl_multi_strerror(failure)});
        }
        return (_transfers[handle] = std::move(transfer))->GetTask();
    }

private:
    void Poll() {
        if (_transfers.empty()) return;
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            const CURLcode result = message->data.result;
            const auto ended = _transfers.extract(message->easy_handle);
            curl_multi_remove_handle(_multi.get(), ended.key());
            ended.mapped()->Finish(result);
        }
    }

    Owned<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
    std::map<CURL*, std::unique_ptr<Transfer>> _transfers;
    Subscription _eachFrame = World::Current().On(Phase::Input).Subscribe([this] { Poll(); });
};

}  // namespace

Task<HttpResponse> Http::Send(HttpRequest request) {
    IHttpClient* provided = FindService<IHttpClient>();
    return (provided ? *provided : Service<CurlHttpClient>()).Send(std::move(request));
}

Task<HttpResponse> Http::Get(std::string url) {
    return Send({.url = std::move(url)});
}

Task<HttpResponse> Http::Post(std::string url, std::string body, std::string contentType) {
    return Send({.method = "POST",
                 .url = std::move(url),
                 .headers = {{"Content-Type", std::move(contentType)}},
                 .body = std::move(body)});
}

Task<HttpResponse> Http::PostForm(std::string url, std::vector<HttpFormPart> form) {
    return Send({.method = "POST", .url = std::move(url), .form = std::move(form)});
}

}  // namespace velkor
