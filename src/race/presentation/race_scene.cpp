/*
 * Hands the race a null visual on a new object owned by the car's owner, so the returned reference
 * is valid.
 */
#include "race/presentation/race_scene.h"

#include "car/car.h"
#include "car/presentation/car_display.h"
#include "engine/scene/scene_object.h"

namespace velkor {

ICarVisual& NullRaceScene::SpawnVisual(ClientId, const PlayerDeck&, ICar& car, SceneObject&, bool) {
    return SceneObject::Create("Visual", &car.Owner()).AddComponent<NullCarVisual>();
}

}  // namespace velkor
