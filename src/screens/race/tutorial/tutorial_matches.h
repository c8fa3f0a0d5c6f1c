#pragma once

#include <memory>

namespace velkor {

class ClientLocalMatch;
class GameContext;

/// The two races that a new player begins with, ready to be started.
namespace TutorialMatches {

/// One lap behind the coach, in a lent car and without abilities.
std::shared_ptr<ClientLocalMatch> IntroRace(const GameContext& game);
/// Two laps from pole position against five bots, in the player's own car.
std::shared_ptr<ClientLocalMatch> FirstRace(const GameContext& game);

}  // namespace TutorialMatches
}  // namespace velkor
