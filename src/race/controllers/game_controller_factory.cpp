/*
 * Looks up the maker for a game mode, then creates a scene object that survives scene loads and
 * lets the maker put the controller on it. The lookup comes first, so a mode without a maker
 * throws before any object exists.
 */
#include "race/controllers/game_controller_factory.h"

#include "engine/scene/scene_object.h"
#include "race/controllers/time_trial_game_controller.h"
#include "race/controllers/versus_game_controller.h"

namespace velkor {
namespace {

template <class Controller>
AGameController& Make(SceneObject& object) {
    return object.AddComponent<Controller>();
}

}  // namespace

AGameController& GameControllerFactory::Create(GameMode mode, UniqueId matchId, bool isServer) const {
    const Maker make = MakerOf(mode);
    if (!make) throw std::out_of_range("Implementation needed");

    SceneObject& object = SceneObject::Create(
        fmt::format("{}-{}-{}", isServer ? "OnServer" : "OnClient", matchId.ToString(), EnumName(mode)));
    object.KeepAcrossScenes();
    return make(object);
}

GameControllerFactory::Maker GameControllerFactory::MakerOf(GameMode mode) const {
    switch (mode) {
        case GameMode::Versus: return Make<VersusGameController>;
        case GameMode::TimeTrial: return Make<TimeTrialGameController>;
        // Empty when the constructor was given no maker, which Create then treats like an unknown
        // mode.
        case GameMode::Tutorial: return _makeTutorial;
    }
    return {};
}

}  // namespace velkor
