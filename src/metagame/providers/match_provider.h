#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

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
    /// Either of the two, as the backend tells it of itself.
    using RacePush = std::variant<CalledOff, RaceFeeResponse>;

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

/// What the backend tells of the player's races over one link from the moment that this is made, kept in
/// the order told until it is taken. A sign-in's reply names the races as they stood as it was sent; what
/// the backend tells after it, before the copy of the player that the reply brings is made and listens, is
/// kept here for that copy.
class HeldRacePushes {
public:
    explicit HeldRacePushes(const MatchProvider& match);

    /// All that was told so far; nothing more is kept after.
    std::vector<MatchProvider::RacePush> Take();

private:
    std::shared_ptr<std::vector<MatchProvider::RacePush>> _told =
        std::make_shared<std::vector<MatchProvider::RacePush>>();
    Subscriptions _hearing;
};

}  // namespace velkor
