#pragma once

#include <string_view>

#include "car/presentation/car_display.h"
#include "graphics/car/car_pivots.h"

namespace velkor {

/// The object that an ability's template has made, for as long as the ability lasts. Once it is removed it
/// waits out of the world for the next use of its template, since a race fires the same abilities over and
/// over.
class AbilityDevice final : public IAbilityDevice {
public:
    /// An EMP's emitter, which rides on the visual of a car with these pivots.
    static AbilityDeviceHandle SpawnOnCar(const AbilityData& ability, SceneObject& visual,
                                          const CarPivotsCollection& pivots, Vector3 position);
    /// A spike trap, which stays where it is dropped.
    static AbilityDeviceHandle SpawnOnTrack(const AbilityData& ability, Vector3 position,
                                            Quaternion rotation);
    /// Makes one more ahead of the race, to wait for a use on a parent like this one, or on the track without
    /// one. It keeps room for as many pivots as these.
    static void Prepare(const AbilityData& ability, SceneObject* parent, const CarPivotsCollection& pivots);

    void PlayAlert(float radius) override;
    void PlayEffect(float radius) override;
    /// It goes at the end of the frame, as a destroyed object would.
    void Remove() override { _isLeaving = true; }

private:
    class Pool;

    static AbilityDevice& Make(std::string_view templateName, SceneObject* parent);
    /// One that waits, moved under this parent, or else a new one; either is in use from now on.
    static AbilityDevice& Take(std::string_view templateName, SceneObject* parent);
    AbilityDeviceHandle Enter();
    bool IsIdle() const { return !_isInUse; }
    /// Out of the world, as the template made it.
    void PutAway();

    CarPivotsCollection _pivots;
    bool _isInUse = false;
    bool _isLeaving = false;
};

}  // namespace velkor
