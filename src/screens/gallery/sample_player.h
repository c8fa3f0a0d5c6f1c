#pragma once

#include <memory>

#include "metagame/replies/profile_response.h"

namespace velkor {

class ConfigDatabase;
class GameContext;
class PrivateProfile;

/// A player some weeks into the game, with something on every screen: several cars at different levels,
/// both currencies and blueprints, offers and deals, pending chests, a piggy bank almost full, and enough
/// trophies for a league above the first.
ProfileResponse SamplePlayerReply(const ConfigDatabase& database);

std::shared_ptr<PrivateProfile> SamplePlayer(std::shared_ptr<const ConfigDatabase> database);

/// The gallery's player, to stage a scene: a gallery sets what its scene shows, which no action of a player
/// would reach. The gallery's program keeps it as it signs the player in; the game itself has no such handle,
/// and changes the profile through its player's actions alone.
struct SampleStage {
    std::shared_ptr<PrivateProfile> player;
};

/// The gallery's player, once its program has staged it as `game`'s. Throws otherwise.
std::shared_ptr<PrivateProfile> StageSamplePlayer(const GameContext& game);

/// Empties the tank of a staged player's active car, as the refuelling pop-up and hints find it.
void EmptyTank(PrivateProfile& player);

}  // namespace velkor
