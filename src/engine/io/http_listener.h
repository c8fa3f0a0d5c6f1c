#pragma once

#include <functional>
#include <memory>

#include "engine/io/http.h"

namespace velkor {

/// A small web server on the loopback interface. It listens for as long as it lives.
class HttpListener {
public:
    /// Runs on a worker thread, perhaps several at once. The request's `url` is its path and query. An
    /// exception is logged and answered with 500.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    /// Port 0 takes any free one. Throws `std::runtime_error` when the port is taken.
    explicit HttpListener(Handler handler, int port = 0);
    /// Waits for the handlers that are running.
    ~HttpListener();

    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT" followed by the path.
    std::string Url(std::string_view path = "/") const;

private:
    struct Server;

    std::unique_ptr<Server> _server;
    int _port;
};

}  // namespace velkor
