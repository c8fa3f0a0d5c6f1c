#pragma once

#include <optional>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/task.h"
#include "screens/match/match_client.h"

/// Plays a recorded match as though it were live. A record that cannot be had or read gets a popup.
namespace velkor::ReplayPlayer {

/// From the replay service.
Task<> Replay(std::string matchId, std::string playerPublicId, GameContext& game, UIContext& ui);

/// `onFailureClosed` runs when the player closes that popup.
Task<> Play(std::optional<Bytes> record, GameContext& game, UIContext& ui,
            std::function<void()> onFailureClosed = nullptr);

}  // namespace velkor::ReplayPlayer
