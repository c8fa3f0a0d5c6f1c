#pragma once

#include "screens/race/podium/podium_state.h"

namespace velkor {

class ConfigDatabase;
class GameContext;
class PrivateProfile;
struct UIContext;

/// A podium without a race, for working on the screen.
namespace PodiumMocker {

/// Six racers in the player's car, of whom the player is third and wins a chest and a promotion.
PodiumStateParam MockRace(const PrivateProfile& profile, const ConfigDatabase& database);
void GotoPodiumMocked(const GameContext& gameContext, UIContext& uiContext);

}  // namespace PodiumMocker
}  // namespace velkor
