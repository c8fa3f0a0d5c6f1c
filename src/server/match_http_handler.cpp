/*
 * Answers each creation request from the parse of its body alone, and posts the event to the world
 * that was current at the start.
 */
#include "server/match_http_handler.h"

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr std::string_view Path = "/game/create/";

}  // namespace

std::string MatchHttpHandler::CreateMatchRequest::ToString() const {
    return ToJsonText(*this);
}

void MatchHttpHandler::StartServer(int port) {
    const auto handle = [&world = World::Current(),
                         event = std::weak_ptr(_requested)](const HttpRequest& http) -> HttpResponse {
        if (!http.url.starts_with(Path)) return {.status = 404};
        try {
            // The capture parses the body before Post runs, so bad JSON reaches the catch with
            // nothing posted.
            world.Post([event, request = FromJsonText<CreateMatchRequest>(http.body)] {
                // Drops the request if the handler has been destroyed meanwhile.
                if (const auto requested = event.lock()) requested->Raise(request);
            });
            return {.status = 200, .body = "200"};
        } catch (const JsonError&) {
            return {.status = 200, .body = "500"};
        }
    };
    _listener.emplace(handle, port);
    Log::Info("Server started");
}

void MatchHttpHandler::StopServer() {
    Log::Info("Server stopped");
    _listener.reset();
}

std::string MatchHttpHandler::Url() const {
    // Throws std::bad_optional_access while there is no listener.
    return _listener.value().Url(Path);
}

}  // namespace velkor
