#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

struct AbilityData;
struct PhotoFinishCar;

/// What an ability leaves in the world: the EMP's emitter or the spike trap. Dropping it removes it.
class IAbilityDevice {
public:
    virtual ~IAbilityDevice() = default;

    /// The EMP's warning, then its pulse; the radius is in metres.
    virtual void PlayAlert(float radius) = 0;
    virtual void PlayEffect(float radius) = 0;
};

/// The visible model of a race car, as the race and the abilities drive it.
class ICarVisual : public Component {
public:
    Event<float> EventDrifted;         ///< the frame time, in every frame of a drift
    Event<float, int> EventOnSurface;  ///< the frame time and the surface id
    Event<> EventEnterGhostMode;

    virtual void PrepareNitro(bool state, const AbilityData& ability) = 0;
    virtual void PrepareEmp(bool state, const AbilityData& ability) = 0;
    virtual void PrepareSpikes(bool state, const AbilityData& ability) = 0;
    virtual void AffectedByNitro(bool state, const AbilityData& ability) = 0;
    virtual void AffectedByEMP(bool state, const AbilityData& ability) = 0;
    virtual void AffectedBySpikes(bool state, const AbilityData& ability) = 0;

    /// Both play the ability's deploy sound and may return null. The emitter rides on this visual.
    virtual std::unique_ptr<IAbilityDevice> SpawnEmpDevice(const AbilityData& ability, Vector3 position) = 0;
    virtual std::unique_ptr<IAbilityDevice> SpawnSpikeTrap(const AbilityData& ability, Vector3 position,
                                                           Quaternion rotation) = 0;

    /// From now on the visual follows this run instead of the car. The race may still move the run.
    virtual void SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar> run) = 0;
    virtual void StartPhotoFinishAnimation(float minTime) = 0;
    virtual void TurnOffSpeedlines() = 0;
};

/// The visual of a car that nobody watches.
class NullCarVisual : public ICarVisual {
public:
    void PrepareNitro(bool, const AbilityData&) override {}
    void PrepareEmp(bool, const AbilityData&) override {}
    void PrepareSpikes(bool, const AbilityData&) override {}
    void AffectedByNitro(bool, const AbilityData&) override {}
    void AffectedByEMP(bool, const AbilityData&) override {}
    void AffectedBySpikes(bool, const AbilityData&) override {}
    std::unique_ptr<IAbilityDevice> SpawnEmpDevice(const AbilityData&, Vector3) override { return nullptr; }
    std::unique_ptr<IAbilityDevice> SpawnSpikeTrap(const AbilityData&, Vector3, Quaternion) override {
        return nullptr;
    }
    void SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar>) override {}
    void StartPhotoFinishAnimation(float) override {}
    void TurnOffSpeedlines() override {}
};

}  // namespace velkor
