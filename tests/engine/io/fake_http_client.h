#pragma once

#include <deque>

#include "engine/io/http_client.h"
#include "engine/scene/world.h"

namespace velkor {

/// Holds a world's web requests until the test answers them.
class FakeHttpClient : public IHttpClient {
public:
    static FakeHttpClient& Install(World& world) {
        const auto client = std::make_shared<FakeHttpClient>();
        world.Provide<IHttpClient>(client);
        return *client;
    }

    Task<HttpResponse> Send(HttpRequest request) override {
        requests.push_back(std::move(request));
        return _open.emplace_back().GetTask();
    }

    /// Answers the oldest open request. Status 0 is a network failure.
    void Answer(int status, std::string body = {}) {
        const auto outcome = _open.at(0);
        _open.pop_front();
        HttpResponse response{status, std::move(body)};
        if (!response.IsSuccess()) response.error = "HTTP " + std::to_string(status);
        outcome.SetResult(std::move(response));
    }

    size_t OpenCount() const { return _open.size(); }

    std::vector<HttpRequest> requests;

private:
    std::deque<TaskSource<HttpResponse>> _open;
};

}  // namespace velkor
