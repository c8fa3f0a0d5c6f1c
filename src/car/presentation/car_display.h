#pragma once

#include <memory>
#include <utility>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

struct AbilityData;
struct PhotoFinishCar;

/// What an ability leaves in the world: the EMP's emitter or the spike trap. It sits on the object that it
/// shows.
class IAbilityDevice : public Component {
public:
    /// The EMP's warning, then its pulse; the radius is in metres.
    virtual void PlayAlert(float radius) = 0;
    virtual void PlayEffect(float radius) = 0;

    /// Takes it out of the world. Its maker may bring it back for a later use.
    virtual void Remove() = 0;
};

/// A device for as long as its ability lasts. Dropping the handle removes the device, unless the device is
/// gone already.
class AbilityDeviceHandle {
public:
    AbilityDeviceHandle() = default;
    explicit AbilityDeviceHandle(IAbilityDevice& device) : _device(device) {}
    AbilityDeviceHandle(AbilityDeviceHandle&& other) noexcept
        : _device(std::exchange(other._device, nullptr)) {}
    AbilityDeviceHandle& operator=(AbilityDeviceHandle other) noexcept {
        std::swap(_device, other._device);
        return *this;
    }
    ~AbilityDeviceHandle() {
        if (IAbilityDevice* device = _device.Get()) device->Remove();
    }

    /// Null when there is none, or it is gone.
    IAbilityDevice* Get() const { return _device.Get(); }

private:
    Ref<IAbilityDevice> _device;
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

    /// Makes ready what an ability that the car may fire leaves in the world, so that a race that fires it
    /// builds nothing.
    virtual void PrepareDevice(const AbilityData& ability) = 0;
    /// Plays the ability's deploy sound and puts what the ability leaves in the world at the pose: the EMP's
    /// emitter rides on this visual, the spike trap lies where it is put, nitro leaves nothing. The handle
    /// may be empty.
    virtual AbilityDeviceHandle SpawnTemplate(const AbilityData& ability, Vector3 position,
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
    void PrepareDevice(const AbilityData&) override {}
    AbilityDeviceHandle SpawnTemplate(const AbilityData&, Vector3, Quaternion) override { return {}; }
    void SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar>) override {}
    void StartPhotoFinishAnimation(float) override {}
    void TurnOffSpeedlines() override {}
};

}  // namespace velkor
