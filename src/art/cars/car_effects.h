#pragma once

#include "art/cars/car_art.h"

namespace velkor {

class CarVFXInfo;

/// Registers the templates of the smoke and dust that the catalogue's surfaces name.
void RegisterSurfaceParticles();

/// Gives a race car its smoke, skid marks, sparks, lights, speed lines and the effects of abilities.
CarVFXInfo& AddCarEffects(const CarModel& model, MeshDrawable& brakeLights);

}  // namespace velkor
