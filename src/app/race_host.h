#pragma once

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

/// Starts a `velkor-server -local` of its own for each race, and ends the one before.
class LocalRaceHost final : public IRaceHost {
public:
    /// Steady steering makes it a close race; leaving everything to the assists hardly ever wins.
    static constexpr float BotDifficulty = 0.9f;

    Task<std::optional<MatchSetupInfo>> FindRace(UniqueId trackId) override;

private:
    std::optional<TemporaryFolder> _folder;
    std::optional<ChildProcess> _server;
};

}  // namespace velkor
