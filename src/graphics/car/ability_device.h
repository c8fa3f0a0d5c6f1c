#pragma once

#include <memory>

#include "car/presentation/car_visual.h"
#include "graphics/car/car_pivots.h"

namespace velkor {

/// The object that an ability's template has made, for as long as the ability lasts.
class AbilityDevice final : public IAbilityDevice {
public:
    /// An EMP's emitter, which rides on the visual of a car with these pivots.
    static std::unique_ptr<AbilityDevice> SpawnOnCar(const AbilityData& ability, SceneObject& visual,
                                                     CarPivotsCollection pivots, Vector3 position);
    /// A spike trap, which stays where it is dropped.
    static std::unique_ptr<AbilityDevice> SpawnOnTrack(const AbilityData& ability, Vector3 position,
                                                       Quaternion rotation);

    AbilityDevice(SceneObject& object, CarPivotsCollection pivots)
        : _object(object), _pivots(std::move(pivots)) {}
    AbilityDevice(AbilityDevice&&) = delete;
    ~AbilityDevice() override;

    void PlayAlert(float radius) override;
    void PlayEffect(float radius) override;

private:
    Ref<SceneObject> _object;  ///< an emitter goes with its car
    CarPivotsCollection _pivots;
};

}  // namespace velkor
