#include "engine/io/http_listener.h"

#include <atomic>
#include <thread>

#include <httplib.h>

#include "engine/core/log.h"

namespace velkor {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr size_t Workers = 4;
constexpr size_t MaxRequestBytes = 64 << 20;

HttpRequest Translate(const httplib::Request& in) {
    HttpRequest request{in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body};
    for (const auto& [name, part] : in.files) {
        request.form.push_back({name, part.content, part.filename, part.content_type});
    }
    return request;
}

}  // namespace

struct HttpListener::Server {
    httplib::Server http;
    std::atomic<bool> ended = false;
    std::thread thread;
};

HttpListener::HttpListener(Handler handler, int port) : _server(std::make_unique<Server>()), _port(port) {
    const auto answer = [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
        HttpResponse response{.status = 500};
        Log::Guard("In an HTTP handler", [&] { response = handler(Translate(in)); });
        out.status = response.status;
        out.body = std::move(response.body);
    };
    httplib::Server& http = _server->http;
    http.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    http.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    http.set_payload_max_length(MaxRequestBytes);
    http.set_keep_alive_max_count(1);  // an idle connection would hold up the destructor

    // The library's default would let a second process share the port unnoticed.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    if (port == 0) _port = http.bind_to_any_port(Loopback);
    if (port == 0 ? _port < 0 : !http.bind_to_port(Loopback, port)) {
        throw std::runtime_error(fmt::format("Cannot listen on port {}", port));
    }

    _server->thread = std::thread([server = _server.get()] {
        server->http.listen_after_bind();
        server->ended = true;
    });
    // A server that is not yet running would miss the order to stop.
    while (!http.is_running() && !_server->ended) std::this_thread::yield();
}

HttpListener::~HttpListener() {
    _server->http.stop();
    _server->thread.join();
}

std::string HttpListener::Url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", Loopback, _port, path);
}

}  // namespace velkor
