#pragma once

#include "data/match/player_deck.h"

namespace velkor {

/// What a new player drives in the intro race: the car that `FTUECarRemoteConfig` names, stock and without
/// abilities. Throws when that is no id, or no car of the catalogue.
PlayerDeck GetIntroStepPlayerDeck(const ConfigDatabase& database);

}  // namespace velkor
