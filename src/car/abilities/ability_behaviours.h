#pragma once

#include <array>
#include <memory>
#include <variant>
#include <vector>

#include "car/abilities/player_abilities.h"
#include "car/presentation/car_display.h"
#include "engine/core/ordered_map.h"

namespace velkor {

class ILayerAssigner;

/// One firing of an ability.
struct AbilityUse {
    int slot = 0;
    ClientId owner = 0;
    ClientId netId = 0;
    float netTime = 0.0f;  ///< s of network time
    Vector3 position;      ///< of the owner's car then
};

/// An ability's hold on one car, which outlasts the device that caught it.
struct AffectCarFor {
    ClientId affectedCarId = 0;
    PhysicsStatsFactor statsFactor;
    UniqueId abilityId;
    float forTimer = 0.0f;  ///< s left

    bool IsFinished() const { return forTimer <= 0.0f; }
};

/// The racers of one race and the timed effects on them: what a behaviour acts on.
struct AbilityField {
    OrderedMap<ClientId, std::shared_ptr<PlayerAbilities>> racers;
    std::vector<AffectCarFor> effects;

    /// Null for a racer who has left.
    RaceCarState* FindCar(ClientId id) const;
    /// Multiplies a factor into the car's, for this step.
    void Affect(ClientId id, const PhysicsStatsFactor& factor, UniqueId abilityId);
};

/// What one use of an ability does, until it has finished.
class AAbilityBehaviour {
public:
    ClientId NetId() const { return _use.netId; }
    bool Finished() const { return _timer <= 0.0f; }

    /// A step of what can be seen, on every side.
    void Animate(float /*deltaTime*/) {}

protected:
    AAbilityBehaviour(const AbilityUse& use, AbilityData::Item item)
        : _use(use), _abilityItem(std::move(item)), _timer(_abilityItem.DurationSeconds()) {}

    AffectCarFor EffectOn(ClientId id, float seconds) const {
        return {id, _abilityItem.GetPhysicsStatsFactor(), _abilityItem.GetUniqueId(), seconds};
    }

    AbilityUse _use;
    AbilityData::Item _abilityItem;
    float _timer;  ///< s left
};

/// Boosts its owner.
class NitroAbilityBehaviour : public AAbilityBehaviour {
public:
    NitroAbilityBehaviour(const AbilityUse& use, AbilityData::Item item)
        : AAbilityBehaviour(use, std::move(item)) {}

    void Update(float deltaTime, AbilityField& field);
};

/// After a warning, slows every other car that comes near its owner and blocks that car's abilities.
class EmpAbilityBehaviour : public AAbilityBehaviour {
public:
    EmpAbilityBehaviour(const AbilityUse& use, AbilityData::Item item, ICarVisual* visual,
                        const ILayerAssigner& layers);

    void Animate(float deltaTime);
    void Update(float deltaTime, AbilityField& field);

private:
    static constexpr size_t MaxVictims = 8;

    bool Catch(ClientId id);

    AbilityDeviceHandle _device;
    float _alertTimer;  ///< s left
    bool _pulsing = false;
    std::array<ClientId, MaxVictims> _affectedIds{};
    size_t _affectedCount = 0;
};

/// A trap on the track that slows the first cars to drive over it.
class SpikeAbilityBehaviour : public AAbilityBehaviour {
public:
    SpikeAbilityBehaviour(const AbilityUse& use, AbilityData::Item item, ICarVisual* visual,
                          const ILayerAssigner& layers);

    void Update(float deltaTime, AbilityField& field);

private:
    Vector3 _groundPosition;
    AbilityDeviceHandle _device;
};

/// Held by value, so that firing an ability allocates nothing. Only the side that judges the race calls
/// Update.
using AbilityBehaviour = std::variant<NitroAbilityBehaviour, EmpAbilityBehaviour, SpikeAbilityBehaviour>;

/// The behaviour of the item's kind. A server has no visual for the owner, and so makes no device.
AbilityBehaviour CreateAbilityBehaviour(const AbilityUse& use, const AbilityData::Item& item,
                                        ICarVisual* visual, const ILayerAssigner& layers);

}  // namespace velkor
