#pragma once

#include <functional>
#include <memory>

#include "data/race/game_mode.h"
#include "engine/core/event.h"
#include "metagame/providers/provider.h"
#include "metagame/replies/match_response.h"

namespace velkor {

/// Searches for a match. The replies only acknowledge; the match arrives as a push.
class MatchProvider : public AProvider {
public:
    using Listener = std::function<void(const MatchResponse&)>;

    MatchProvider(std::shared_ptr<IMetagameRequestHandler> handler,
                  std::shared_ptr<const ConfigDatabase> database);

    /// `onReceive` hears every push until one ends the search, or until a cancel succeeds.
    Task<RequestError> FindMatch(GameMode mode, Listener onReceive) const;
    Task<RequestError> CancelFindMatch() const;

    /// A race that the search found, and that will never be reported: the backend has called it off. Its
    /// push names the race, and whether the backend gave the player's fee back, and is no answer to any
    /// search.
    struct CalledOff {
        UniqueId matchId;
        bool feeBack = false;
    };
    const Event<const CalledOff&>& OnCalledOff() const { return *_calledOff; }

private:
    std::shared_ptr<Listener> _listener = std::make_shared<Listener>();  ///< shared with the subscription
    std::shared_ptr<Event<const CalledOff&>> _calledOff =
        std::make_shared<Event<const CalledOff&>>();  ///< and this

    static constexpr const char* MatchFoundPushRoute = "metagame.matchFoundPush";
    static constexpr const char* FindMatchRoute = "metagame.matchmakingHandler.findMatch";
    static constexpr const char* CancelMatchmakingRoute = "metagame.matchmakingHandler.cancel";
};

}  // namespace velkor
