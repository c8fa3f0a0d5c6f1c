#pragma once

#include <memory>
#include <span>

#include "data/game_state_id.h"

namespace velkor {

class AGameState;
class CameraStackManager;
class Navigator;
class ViewControllerFactory;

/// One screen of the game's screen graph.
struct GameStateRow {
    GameStateId id;
    std::shared_ptr<AGameState> (*make)(ViewControllerFactory& factory, CameraStackManager& cameras);
};

/// Every state the game has, in the order that the navigator registers them, which is also the order in
/// which `DismissAll` goes through them. `Tours` has none.
std::span<const GameStateRow> GameStateTable();

/// Makes each state of the table and registers it under its id.
void RegisterGameStates(Navigator& navigator, ViewControllerFactory& factory, CameraStackManager& cameras);

}  // namespace velkor
