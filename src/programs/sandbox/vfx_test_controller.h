#pragma once

#include <list>

#include "car/abilities/ability_behaviours.h"
#include "programs/sandbox/sandbox_controller.h"

namespace velkor::sandbox {

/// Plays the abilities' effects on a sandbox's cars from the keyboard, so that they can be tuned without a
/// race.
class VFXTestController final : public Component {
public:
    /// The sandbox must be ready.
    explicit VFXTestController(SandboxController& sandbox);

    // `index` is that of an ability in the car's deck.
    void PlayPrepare(ClientId id, int index);
    void PlayAffecting(ClientId id, int index);
    void SpawnAbility(ClientId id, int index);

    /// Dresses the track in the next theme.
    void SwitchTerrain();
    /// Steps the target car's slipstream through none, half and full.
    void SwitchSlipstreamingFactor();

private:
    void OnUpdate() override;

    const AbilityData::Item& AbilityOf(ClientId id, int index) const;
    Routine ShowAffected(ClientId id, int index);
    void ReadKeys();
    void AdvanceAbilities();

    SandboxController& _sandbox;
    ClientId _targetIndex = 0;
    float _slipStreamingFactor = 0.0f;
    std::list<AbilityBehaviour> _activeAbilities;
    AbilityField _field;  ///< has no racers, so the abilities show but catch nobody
    std::size_t _selectedTerrain = 0;
    std::shared_ptr<BuiltTrack> _terrain;
    Ref<SceneObject> _scenery;
};

}  // namespace velkor::sandbox
