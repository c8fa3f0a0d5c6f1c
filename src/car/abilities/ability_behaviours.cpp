/*
 * Carries out one use of a nitro, EMP or spike ability, from its creation until its timer runs
 * out. CreateAbilityBehaviour picks the class by the item's kind; Animate then advances what is
 * seen, and Update acts on the cars of an AbilityField. Nitro multiplies its factor into its
 * owner's car in each step, while EMP and spikes append timed effects to the field, which can go
 * on after the behaviour has ended. An EMP needs Animate as well as Update, since Animate is what
 * ends its alert.
 */
#include "car/abilities/ability_behaviours.h"

#include <algorithm>

#include "car/physics/layer_assigner.h"
#include "engine/core/find_by_walk.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

constexpr float GroundProbeMetres = 25.0f;
/// A car's position is its middle; this brings its wheels within a trap's radius.
constexpr float CarReachMetres = 1.0f;

// The ray starts above the position, so that a point lying on the track or just under it still
// finds the surface.
Vector3 GroundBelow(Vector3 position, Vector3 fallback, const ILayerAssigner& layers) {
    const Ray down{position + Vector3::Up, Vector3::Down};
    const auto hit = Service<Physics>().RaycastClosest(down, GroundProbeMetres, layers.TrackMask());
    return hit ? hit->point : fallback;
}

bool IsWithin(const PlayerAbilities& racer, Vector3 centre, float radius) {
    return DistanceSquared(racer.GetRaceCarState().state->position, centre) <= Square(radius);
}

}  // namespace

RaceCarState* AbilityField::FindCar(ClientId id) const {
    const auto* racer = FindValueByWalk(racers, id);
    return racer ? &(*racer)->GetRaceCarState() : nullptr;
}

// Factors multiply at each call, but an ability is listed once: two effects of the same ability,
// each with a factor of 0.8, give 0.64 under a single id.
void AbilityField::Affect(ClientId id, const PhysicsStatsFactor& factor, UniqueId abilityId) {
    RaceCarState* car = FindCar(id);
    if (!car) return;
    car->state->statsFactor.Mul(factor);
    if (std::ranges::count(car->affectingIds, abilityId) == 0) car->affectingIds.push_back(abilityId);
}

void NitroAbilityBehaviour::Update(float deltaTime, AbilityField& field) {
    _timer -= deltaTime;
    field.Affect(_use.owner, _abilityItem.GetPhysicsStatsFactor(), _abilityItem.GetUniqueId());
}

// The alert is shortened by the message's journey, so that it ends at the same moment for every peer.
EmpAbilityBehaviour::EmpAbilityBehaviour(const AbilityUse& use, AbilityData::Item item, ICarVisual* visual,
                                         const ILayerAssigner& layers)
    : AAbilityBehaviour(use, std::move(item)),
      _alertTimer(_abilityItem.Data()->emp.alertTime - (NetTime::Time() - use.netTime)) {
    if (!visual) return;
    const Vector3 ground = GroundBelow(visual->GetTransform().Position(), use.position, layers);
    _device = visual->SpawnTemplate(*_abilityItem.Data(), ground, Quaternion::Identity);
    if (IAbilityDevice* device = _device.Get()) device->PlayAlert(_abilityItem.Data()->emp.radius);
}

// Runs the alert down and plays the pulse once, as the early return ends all later calls. With an
// alert of 1.0 s and a message that took 0.3 s to arrive, the timer starts at 0.7 s.
void EmpAbilityBehaviour::Animate(float deltaTime) {
    if (_pulsing) return;
    _alertTimer -= deltaTime;
    _pulsing = _alertTimer <= 0.0f;
    if (IAbilityDevice* device = _device.Get(); _pulsing && device)
        device->PlayEffect(_abilityItem.Data()->emp.radius);
}

void EmpAbilityBehaviour::Update(float deltaTime, AbilityField& field) {
    if (!_pulsing) return;
    // The lifetime runs only from the pulse on. It also runs when the owner has left, so that the
    // behaviour still finishes.
    _timer -= deltaTime;
    const RaceCarState* owner = field.FindCar(_use.owner);
    if (!owner) return;

    const EmpAbility& emp = _abilityItem.Data()->emp;
    for (const auto& [id, racer] : field.racers) {
        // Catch must be the last test, as it records the car: a car out of reach would otherwise
        // be marked as caught without getting an effect.
        if (id == _use.owner || !IsWithin(*racer, owner->state->position, emp.radius) || !Catch(id)) continue;
        field.effects.push_back(EffectOn(id, emp.disableAbilitiesDuration));
        racer->DisableAllFor(emp.disableAbilitiesDuration);
    }
}

/// False for a car that has been caught before.
bool EmpAbilityBehaviour::Catch(ClientId id) {
    const auto caught = std::span(_affectedIds).first(_affectedCount);
    // Once eight cars are caught, every further one is refused, which also keeps the write below
    // inside the array.
    if (_affectedCount == MaxVictims || std::ranges::count(caught, id) > 0) return false;
    _affectedIds[_affectedCount++] = id;
    return true;
}

SpikeAbilityBehaviour::SpikeAbilityBehaviour(const AbilityUse& use, AbilityData::Item item,
                                             ICarVisual* visual, const ILayerAssigner& layers)
    : AAbilityBehaviour(use, std::move(item)),
      _groundPosition(GroundBelow(use.position, use.position, layers)) {
    if (!visual) return;
    _device = visual->SpawnTemplate(*_abilityItem.Data(), _groundPosition,
                                    Quaternion::LookRotation(visual->GetTransform().Forward()));
}

void SpikeAbilityBehaviour::Update(float deltaTime, AbilityField& field) {
    _timer -= deltaTime;
    const SpikeAbility& spikes = _abilityItem.Data()->spikes;
    for (const auto& [id, racer] : field.racers) {
        if (id == _use.owner || !IsWithin(*racer, _groundPosition, spikes.radius + CarReachMetres)) continue;
        field.effects.push_back(EffectOn(id, spikes.affectDuration));
        // Ends the trap, yet the loop goes on, so two cars within reach in the same step are both
        // affected.
        _timer = 0.0f;
    }
}

AbilityBehaviour CreateAbilityBehaviour(const AbilityUse& use, const AbilityData::Item& item,
                                        ICarVisual* visual, const ILayerAssigner& layers) {
    switch (item.Data()->kind) {
        case AbilityKind::Emp: return EmpAbilityBehaviour(use, item, visual, layers);
        case AbilityKind::Spikes: return SpikeAbilityBehaviour(use, item, visual, layers);
        // Nitro shares the return below, which also gives the function a result for a value
        // outside the enumeration.
        case AbilityKind::Nitro: break;
    }
    return NitroAbilityBehaviour(use, item);
}

}  // namespace velkor
