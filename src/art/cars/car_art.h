#pragma once

#include <array>
#include <string_view>

#include "graphics/car/car_customizer.h"
#include "graphics/car/car_pivots.h"

namespace velkor {

class CarItem;

/// The parts of a car's model. Its origin is on the ground under its middle, and it faces along z.
struct CarModel {
    Ref<SceneObject> root;
    Ref<MeshDrawable> body;
    std::array<Ref<SceneObject>, 4> wheels;  ///< front left, front right, rear left, rear right
    Ref<CarCustomizer> customizer;           ///< changes its looks
    CarPivotsCollection pivots;
};

/// How a car stands in a showroom or on a podium.
struct CarPose {
    Vector3 position;       ///< relative to its parent
    float yaw = 0.0f;       ///< degrees
    float steering = 0.0f;  ///< degrees to the right
};

/// Registers in the current world the race visual of each model, the effects' and the abilities' templates,
/// and the textures of the patterns and decals. Calling it again does nothing.
void RegisterCarArt();

/// Valid while the car keeps them.
CarLooks LooksOf(const CarItem& car);

/// A still and silent car with its shadow. `model` is a car's `storeVisualName`; an unknown one throws.
CarModel BuildCarModel(std::string_view model, const CarLooks& looks = {}, const CarPose& pose = {},
                       SceneObject* parent = nullptr);
CarModel BuildCarModel(const CarItem& car, const CarPose& pose = {}, SceneObject* parent = nullptr);

}  // namespace velkor
