/*
 * Builds a car's store model under a parent, with its front wheels steered, and gives it bounds
 * for framing.
 */
#include "art/showroom/display_car.h"

#include "data/cars/car_data.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"
#include "graphics/framing/meshes_aggregated_bounds.h"

namespace velkor {

SceneObject& SpawnDisplayCar(const CarData& car, SceneObject& parent, const CarLooks& looks) {
    constexpr float Steering = 18.0f;  // degrees, to show the front wheels' faces
    const CarModel model = BuildCarModel(car.storeVisualName, looks, {.steering = Steering}, &parent);
    auto& bounds = MeshesAggregatedBounds::Of(*model.root);
    // Only the body is measured, and it has to be listed before the bounds are cached.
    bounds.drawables = {model.body};
    bounds.CacheBoundsInLocalSpace();
    return *model.root;
}

}  // namespace velkor
