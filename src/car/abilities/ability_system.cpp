/*
 * Steps the abilities of a race over three collections: the racers, the running behaviours and
 * what has been shown for each car. UseAbility turns a request into a behaviour. Update then
 * advances the racers, animates the behaviours and, on a side that judges, rebuilds each car's
 * factor and list of ability ids and removes what has finished. Outside the server role, that list
 * is last compared with the one shown, and the differences are raised as start and stop events.
 * Racers must be registered before their abilities can be used.
 */
#include "car/abilities/ability_system.h"

#include <algorithm>

namespace velkor {
namespace {

// Room that a race of eight does not outgrow, so that its steps allocate nothing.
constexpr size_t UsualBehaviours = 32;
constexpr size_t UsualEffects = 96;
constexpr size_t UsualAffectingIds = 8;

// Works for each alternative of the variant because all of them derive from AAbilityBehaviour.
const AAbilityBehaviour& Common(const AbilityBehaviour& behaviour) {
    return std::visit([](const AAbilityBehaviour& kind) -> auto& { return kind; }, behaviour);
}

bool Contains(const std::vector<UniqueId>& ids, UniqueId id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// A missing configuration is replaced by a default one, so that _config can be read without a test
// for null.
AbilitySystem::AbilitySystem(std::shared_ptr<const GameData::AbilityConfig> config, RaceRole role)
    : _config(config ? std::move(config) : std::make_shared<GameData::AbilityConfig>()), _role(role) {
    _behaviours.reserve(UsualBehaviours);
    _field.effects.reserve(UsualEffects);
}

void AbilitySystem::RegisterPlayer(std::shared_ptr<RaceCarState> car, ICarVisual* visual,
                                   std::span<const AbilityData::Item> abilities, int maxEnergyUnits) {
    // Read now, because the car pointer is moved away below while the id is still needed.
    const ClientId id = car->clientId;
    if (_field.racers.contains(id))
        throw std::invalid_argument(fmt::format("Car {} is registered already", id));

    car->affectingIds.reserve(UsualAffectingIds);
    AbilityAffectingInfo shown{.visual = visual, .car = car.get()};
    shown.affectingIds.reserve(UsualAffectingIds);
    _field.racers[id] = std::make_shared<PlayerAbilities>(std::move(car), _config, abilities, maxEnergyUnits);
    _shown[id] = std::move(shown);
    for (const AbilityData::Item& ability : abilities) {
        // Not removed with the racer, since the ability may still be acting on other cars, whose
        // stop events need its data.
        _matchAbilities[ability.GetUniqueId()] = ability.Data();
        if (visual && ability.Data()) visual->PrepareDevice(*ability.Data());
    }
}

// The racer's behaviours stay in the list. Effects on its car no longer find a car, and do nothing
// until they run out.
void AbilitySystem::UnregisterPlayer(ClientId id) {
    _field.racers.erase(id);
    _shown.erase(id);
}

// Raises neither OnFinishAbility nor the stop events for what it drops.
void AbilitySystem::Release() {
    _field = {};
    _shown.clear();
    _behaviours.clear();
}

AbilityState* AbilitySystem::FindSlot(ClientId id, int slot) const {
    const auto* racer = FindValue(_field.racers, id);
    return racer ? (*racer)->FindSlot(slot) : nullptr;
}

std::shared_ptr<const AbilityData> AbilitySystem::FindAbility(ClientId id, int slot) const {
    const AbilityState* state = FindSlot(id, slot);
    return state ? state->Ability().Data() : nullptr;
}

std::vector<AbilityBehaviour>::iterator AbilitySystem::FindBehaviour(ClientId netId) {
    return std::ranges::find(_behaviours, netId,
                             [](const auto& behaviour) { return Common(behaviour).NetId(); });
}

bool AbilitySystem::UseAbility(const AbilityUse& use, const ILayerAssigner& layers) {
    AbilityState* slot = FindSlot(use.owner, use.slot);
    if (!slot || !IsFinite(use.position) || FindBehaviour(use.netId) != _behaviours.end()) return false;
    PlayerAbilities& owner = *GetPlayerAbilities(use.owner);
    if (IsJudge() && !slot->CanUse(owner.EnergyUnits())) return false;

    // Every refusal lies above this line, so a refused use costs no energy.
    owner.ConsumeEnergy(slot->Ability().EnergyCost());
    slot->Use();
    _behaviours.push_back(
        CreateAbilityBehaviour(use, slot->Ability(), _shown.at(use.owner).visual.Get(), layers));
    return true;
}

void AbilitySystem::DestroyBehaviour(ClientId netId) {
    // Erased before the event, so that a listener finds the net id free again. The event is raised
    // even when no such behaviour was running.
    if (const auto found = FindBehaviour(netId); found != _behaviours.end()) _behaviours.erase(found);
    OnFinishAbility(netId);
}

void AbilitySystem::Update(float deltaTime) {
    if (!_config->enabled) return;
    for (const auto& [id, racer] : _field.racers) racer->Update(deltaTime);
    for (AbilityBehaviour& behaviour : _behaviours) {
        std::visit([&](auto& kind) { kind.Animate(deltaTime); }, behaviour);
    }
    // Follows the animation, so an EMP whose alert ends in this step already catches cars in it.
    if (IsJudge()) {
        ApplyEffects(deltaTime);
        DestroyFinishedBehaviours();
    }
    if (_role == RaceRole::Server) return;
    for (auto shown = _shown.begin(); shown != _shown.end(); ++shown) UpdateClientAffectingIds(shown.value());
}

// Each car's factor is built from nothing in every step, so an effect lasts exactly as long as its source.
void AbilitySystem::ApplyEffects(float deltaTime) {
    // Every car is cleared before the first behaviour runs, because a behaviour may act on cars
    // other than its owner's.
    for (const auto& [id, racer] : _field.racers) {
        racer->SyncCarState();
        racer->GetRaceCarState().state->statsFactor.Clear();
        racer->GetRaceCarState().affectingIds.clear();
    }
    for (AbilityBehaviour& behaviour : _behaviours) {
        std::visit([&](auto& kind) { kind.Update(deltaTime, _field); }, behaviour);
    }
    // Runs after the behaviours, so an effect added in this step counts at once. Each is applied
    // before it is tested: one of 0.05 s, at steps of 0.02 s, acts in three steps and is then
    // erased.
    for (AffectCarFor& effect : _field.effects) {
        effect.forTimer -= deltaTime;
        _field.Affect(effect.affectedCarId, effect.statsFactor, effect.abilityId);
    }
    std::erase_if(_field.effects, std::mem_fn(&AffectCarFor::IsFinished));
}

void AbilitySystem::DestroyFinishedBehaviours() {
    // The index stays put after a removal, as the next behaviour slides into the gap: when the
    // second of three has finished, index 1 is read again for the third.
    for (size_t index = 0; index < _behaviours.size();) {
        if (const AAbilityBehaviour& behaviour = Common(_behaviours[index]); behaviour.Finished()) {
            DestroyBehaviour(behaviour.NetId());
        } else {
            ++index;
        }
    }
}

// Turns the difference between two lists into events. With A shown and the car now under B, it
// raises the start of B, then the stop of A, and leaves only B as shown.
void AbilitySystem::UpdateClientAffectingIds(AbilityAffectingInfo& info) {
    const RaceCarState& car = *info.car;
    std::vector<UniqueId>& shown = info.affectingIds;
    if (shown.empty() && car.affectingIds.empty()) return;  // as in most steps: nothing starts or stops
    const auto raise = [&](const auto& event, UniqueId abilityId) {
        if (const auto* ability = FindValue(_matchAbilities, abilityId)) event(car.clientId, **ability);
    };
    for (const UniqueId id : car.affectingIds) {
        if (Contains(shown, id)) continue;
        shown.push_back(id);
        raise(EventAbilityStartAffecting, id);
    }
    for (const UniqueId id : shown) {
        if (!Contains(car.affectingIds, id)) raise(EventAbilityStopAffecting, id);
    }
    // Removal waits until here, as erasing inside the loop above would invalidate its iteration.
    std::erase_if(shown, [&](UniqueId id) { return !Contains(car.affectingIds, id); });
}

}  // namespace velkor
