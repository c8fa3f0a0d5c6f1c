#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "backend/board_reads.h"
#include "backend/matchmaking/matchmaking_data.h"
#include "backend/metagame_backend.h"
#include "backend/player/guess_limit.h"
#include "backend/player/new_player_limit.h"
#include "engine/core/event.h"

namespace velkor {

class GameplayServer;
class MatchService;
class MetagameBackend;
class World;

/// The metagame server inside the caller's world, for tests and the rehearsal layer. It serves a loopback
/// port of its own and is polled at the start of every frame, on the world's clock: the link's time-outs
/// follow the world's real time, and every date (deals, fuel, offers) the world's `WallClock`, which the game
/// reads too. The game reaches it with a `MiraboMetagameClient` connected to `Host`, `Port()`. Its
/// matchmaking takes the same clock, and so does the race server it is given, whose world the caller steps.
class InProcessBackend {
public:
    static constexpr std::string_view Host = "127.0.0.1";

    struct Settings {
        /// Where the database lives, as `velkor-backend -data` has it; empty keeps it in memory.
        std::filesystem::path dataFolder;
        int port = 0;  ///< 0 takes any free one
        bool trustBillingStandIn = true;
        NewPlayerLimit::Settings newPlayers;
        /// As `MetagameBackend::Settings` has them.
        size_t sessionsPerAddress = 256;
        size_t sessionsPerAccount = 3;
        GuessLimit::Settings recoveryGuesses;
        BoardReads::Settings boardReads;
        RouteLimit::Settings tokenGuesses = MetagameBackend::Settings().tokenGuesses;
        RouteLimit::Settings publicProfiles = MetagameBackend::Settings().publicProfiles;
        /// With a race server, in a world that steps on the same virtual clock, the backend has matchmaking,
        /// and that server runs every race it makes; both must outlive the backend.
        World* raceWorld = nullptr;
        GameplayServer* raceServer = nullptr;
        /// Without one, matchmaking on a race server of its own, on a thread and a free UDP port, as
        /// `velkor-backend -local` runs it: for the wall clock only. With neither, a search is refused.
        bool ownRaceServer = false;
        /// Read from the content when absent.
        std::optional<MatchmakingData> matchmaking;
        /// As `MetagameBackend::Settings` has it.
        std::function<bool()> syncLog;
        /// Each frame ends with the replies of its poll durable and sent, so that the game in this process
        /// waits for them as it waited for their commits; false lets them wait for the log's sync across
        /// frames, as a served backend's do.
        bool repliesWithinTheFrame = true;
    };

    /// Uses the world's configuration database, loading the built-in files unless it is loaded.
    explicit InProcessBackend(Settings settings);
    InProcessBackend() : InProcessBackend(Settings()) {}
    ~InProcessBackend();

    int Port() const;
    MetagameBackend& Backend() { return *_backend; }
    /// Null without a race server.
    MatchService* Matches() { return _matches.get(); }

private:
    std::unique_ptr<MetagameBackend> _backend;
    std::unique_ptr<MatchService> _matches;
    Subscription _eachFrame;
};

}  // namespace velkor
