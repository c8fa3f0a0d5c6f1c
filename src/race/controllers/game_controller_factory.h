#pragma once

#include <functional>

#include "data/race/game_mode.h"
#include "foundation/unique_id.h"

namespace velkor {

class AGameController;
class SceneObject;

/// Makes the race controller of a game mode.
class GameControllerFactory {
public:
    /// Adds a controller to the object.
    using Maker = std::function<AGameController&(SceneObject&)>;

    /// The tutorial's controller lives with its scripts, in a higher layer, which passes its maker in.
    explicit GameControllerFactory(Maker makeTutorial = {}) : _makeTutorial(std::move(makeTutorial)) {}

    /// The controller outlives scene loads, until its Release. Throws std::out_of_range for a mode without
    /// one.
    AGameController& Create(GameMode mode, UniqueId matchId, bool isServer) const;

private:
    Maker MakerOf(GameMode mode) const;

    Maker _makeTutorial;
};

}  // namespace velkor
