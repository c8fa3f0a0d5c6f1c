#pragma once

#include <memory>

#include "metagame/replies/profile_response.h"

namespace velkor {

class ConfigDatabase;
class PrivateProfile;
struct PlayerLedger;

/// A player some weeks into the game, with something on every screen: several cars at different levels,
/// both currencies and blueprints, offers and deals, pending chests, a piggy bank almost full, and enough
/// trophies for a league above the first.
ProfileResponse SamplePlayerReply(const ConfigDatabase& database);

std::shared_ptr<PrivateProfile> SamplePlayer(std::shared_ptr<const ConfigDatabase> database);

/// Makes the sample a player a few races into the game, as the tutorial's hints meet them: a generated name,
/// the starter car alone in its starter looks at its first levels, the starter wallet, `trophies` won on it,
/// and nothing collected, opened or raced beyond them.
void Newcomer(PlayerLedger player, int trophies);

/// Empties the tank of the player's active car in their record, as the refuelling pop-up and hints find it.
void EmptyTank(PlayerLedger player);

}  // namespace velkor
