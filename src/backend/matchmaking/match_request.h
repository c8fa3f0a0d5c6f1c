#pragma once

#include <vector>

#include "data/match/match_profile.h"

namespace protos {
class CreateMatchRequest;
}  // namespace protos

namespace velkor {

/// A race that the backend has put together, before any race server has taken it.
struct MatchPlan {
    UniqueId matchId;
    UniqueId tourId;
    UniqueId trackId;
    std::vector<MatchProfile> racers;  ///< players first, then the bots that fill the seats
};

/// What "gameRemote.createMatch" is asked. Every racer, player or not, carries a bot profile for when the AI
/// takes over.
protos::CreateMatchRequest CreateMatchRequestFor(const MatchPlan& plan);

/// The body of "metagame.matchFoundPush" that sends the players to their race. Nothing in it tells a bot.
std::string MatchFoundPushFor(const MatchPlan& plan, const std::string& host, int port);

/// The body of the push that ends a search without a race.
std::string NoMatchPush(std::string reason);
/// The body of the push that tells the players of a race found that it is called off; it names the race, so
/// that no search takes it for its answer, and its tour, whose fee the player's game gives back.
std::string CalledOffPush(UniqueId matchId, UniqueId tourId, bool feeBack, std::string reason);

}  // namespace velkor
