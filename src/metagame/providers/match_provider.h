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
    /// push names the race and its tour, and whether the backend gave the player's fee back, and is no
    /// answer to any search.
    struct CalledOff {
        UniqueId matchId;
        bool feeBack = false;
        UniqueId tourId;  ///< empty when the push does not name it
    };
    const Event<const CalledOff&>& OnCalledOff() const { return *_calledOff; }
    /// What the backend did of itself to a race that the player was matched to: took its fee, or settled it.
    const Event<const RaceFeeResponse&>& OnRaceFee() const { return *_raceFee; }

private:
    std::shared_ptr<Listener> _listener = std::make_shared<Listener>();  ///< shared with the subscription
    std::shared_ptr<Event<const CalledOff&>> _calledOff =
        std::make_shared<Event<const CalledOff&>>();  ///< and this
    std::shared_ptr<Event<const RaceFeeResponse&>> _raceFee =
        std::make_shared<Event<const RaceFeeResponse&>>();

    static constexpr const char* MatchFoundPushRoute = "metagame.matchFoundPush";
    static constexpr const char* RaceFeePushRoute = "metagame.raceFeePush";
    static constexpr const char* FindMatchRoute = "metagame.matchmakingHandler.findMatch";
    static constexpr const char* CancelMatchmakingRoute = "metagame.matchmakingHandler.cancel";
};

}  // namespace velkor
