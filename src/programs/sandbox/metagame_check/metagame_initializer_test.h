/*
 * Declares the reply shapes, the settings and the component for trying the metagame connection by
 * hand. Each data struct lists its members in a `Fields` template, which passes every key with a
 * reference to its member, so one list serves whatever visitor is handed in. The component holds a
 * client and a request handler: connecting replaces the first, and the online route also creates
 * the second, on which the queued and unqueued requests depend.
 */
#pragma once

#include <memory>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "metagame/client/request_handler.h"
#include "metagame/replies/profile_response.h"

/// Exercises the metagame client by hand, outside the game: `velkor-sandbox metagame`.
namespace velkor::metagame_check {

// Mirrors the nesting of the reply: the player's name is found under `response`, then `player`,
// then `name`. Each level has its own struct because `Fields` names only the keys of one level.
struct UserProfileResponse {
    struct Profile {
        std::string name;
        int softCurrency = 0;
        int hardCurrency = 0;
        bool paying = false;
        int xp = 0;
        int level = 0;
        int elo = 0;
        float trueElo = 0.0f;
        int score = 0;
        int rank = 0;
        int league = 0;
        int battles = 0;
        int wins = 0;
        int loses = 0;
        int kills = 0;
        int deaths = 0;
        int distanceRun = 0;
        // Optional, so a missing time can be told from a real one; `vipExpiration` has no such
        // state.
        std::optional<DateTime> updatedAt;
        DateTime vipExpiration;

        // The strings are the keys of the data and must match it exactly, including `loses`. A new
        // member has to be added here as well, or the visitor never sees it.
        void Fields(auto& field) {
            field("name", name);
            field("softCurrency", softCurrency);
            field("hardCurrency", hardCurrency);
            field("paying", paying);
            field("xp", xp);
            field("level", level);
            field("elo", elo);
            field("trueElo", trueElo);
            field("score", score);
            field("rank", rank);
            field("league", league);
            field("battles", battles);
            field("wins", wins);
            field("loses", loses);
            field("kills", kills);
            field("deaths", deaths);
            field("distanceRun", distanceRun);
            field("updatedAt", updatedAt);
            field("vipExpiration", vipExpiration);
        }
    };

    struct Response {
        Profile player;

        void Fields(auto& field) { field("player", player); }
    };

    Response response;

    void Fields(auto& field) { field("response", response); }
};

/// The scene's settings.
struct MetagameCheckData {
    std::string host;
    // Holds until a visitor of `Fields` writes another value.
    int port = 3250;
    std::string accessToken;
    std::string authenticateResponse;  ///< the content file that answers offline

    void Fields(auto& field) {
        field("host", host);
        field("port", port);
        field("accessToken", accessToken);
        field("authenticateResponse", authenticateResponse);
    }
};

/// What the scene's buttons do. The requests do nothing until `Connect` has succeeded.
class MetagameInitializerTest final : public Component {
public:
    // The typed result for the two requests that expect an answer; `RequestQueueNoResponse` names
    // no reply type.
    struct HashResponse {
        std::string hash;

        void Fields(auto& field) { field("hash", hash); }
    };

    Task<Reply<UserProfileResponse>> Connect();
    Task<Reply<UserProfileResponse>> ConnectOffline();
    void RequestQueue();
    void RequestQueueNoResponse();
    void RequestOffQueue();
    void Disconnect();

private:
    // Starts as a null object rather than a null pointer, so `Disconnect` can be called before any
    // connection without a check.
    std::shared_ptr<IMetagameClient> _client = std::make_shared<NullMetagameClient>();
    // Null until `Connect` gets through to the server. Neither `ConnectOffline` nor `Disconnect`
    // changes it.
    std::shared_ptr<IMetagameRequestHandler> _requestHandler;
};

}  // namespace velkor::metagame_check
