#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/io/user_folders.h"
#include "platform/system/child_process.h"
#include "race/match/match_setup_info.h"

namespace velkor {

/// Finds the player an online race, in place of matchmaking.
class IRaceHost {
public:
    virtual ~IRaceHost() = default;

    /// On that track, if it has the choice. None when there is no race to be had.
    virtual Task<std::optional<MatchSetupInfo>> FindRace(UniqueId trackId) = 0;
    /// Gets a race on that track ready, so that the next `FindRace` for it finds one at once.
    virtual void Prepare(UniqueId /*trackId*/) {}
};

/// A `velkor-server -local` that runs already.
class RemoteRaceHost final : public IRaceHost {
public:
    /// Takes "HOST" or "HOST:PORT"; throws `std::invalid_argument` for anything else.
    explicit RemoteRaceHost(std::string_view address);

    Task<std::optional<MatchSetupInfo>> FindRace(UniqueId) override {
        return Completed(std::optional(_match));
    }

private:
    MatchSetupInfo _match;
};

/// Starts a `velkor-server -local` of its own for each race, and ends the one before. One that was
/// prepared comes up beside the game, and is taken while its first match still waits for the player.
class LocalRaceHost final : public IRaceHost {
public:
    /// Steady steering makes it a close race; leaving everything to the assists hardly ever wins.
    static constexpr float BotDifficulty = 0.9f;
    /// s for which a prepared server is taken. The server gives up a match that nobody joins in 20 s, and
    /// names the next one only a second later.
    static constexpr double PreparedSeconds = 10.0;

    Task<std::optional<MatchSetupInfo>> FindRace(UniqueId trackId) override;
    void Prepare(UniqueId trackId) override;

private:
    struct Server {
        explicit Server(UniqueId trackId);

        UniqueId trackId;
        TemporaryFolder folder;
        std::filesystem::path invitation;
        std::filesystem::path output;
        ChildProcess process;
        double started;  ///< s on the steady clock
    };

    std::unique_ptr<Server> _server;  ///< the current race's
    std::unique_ptr<Server> _prepared;
};

}  // namespace velkor
