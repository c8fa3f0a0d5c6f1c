/*
 * Pairs four scene names with the functions that build them, in the Scenes service of the current
 * world. Nothing is built here.
 */
#include "art/showroom/showroom_scenes.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace velkor::showroom {

void RegisterScenes() {
    Scenes& scenes = Service<Scenes>();
    scenes.Register(GarageScene, BuildGarageScene);
    scenes.Register(CarPresentationScene, BuildCarPresentationScene);
    scenes.Register(MatchmakingScene, BuildMatchmakingScene);
    scenes.Register(PodiumScene, BuildPodiumScene);
}

}  // namespace velkor::showroom
