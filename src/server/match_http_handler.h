#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/http_listener.h"

namespace velkor {

/// Takes requests for matches over HTTP, on loopback. The answer's body is "200" or "500".
class MatchHttpHandler {
public:
    struct CreateMatchRequest {
        std::vector<std::string> playerProfiles;
        std::string trackId;
        std::string matchId;

        std::string ToString() const;

        void Fields(auto& field) {
            field("playerProfiles", playerProfiles);
            field("trackID", trackId);
            field("matchID", matchId);
        }
    };

    void StartServer(int port = 8080);
    void StopServer();
    std::string Url() const;

    /// Raised on the main thread, after the request has been answered.
    const Event<const CreateMatchRequest&>& OnCreateMatchRequest() const { return *_requested; }

private:
    std::shared_ptr<Event<const CreateMatchRequest&>> _requested =
        std::make_shared<Event<const CreateMatchRequest&>>();
    std::optional<HttpListener> _listener;
};

}  // namespace velkor
