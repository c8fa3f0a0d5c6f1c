#pragma once

#include "car/abilities/ability_behaviours.h"
#include "car/race_role.h"
#include "engine/core/ref.h"

namespace velkor {

/// Runs the abilities of one race: charges the racers' energy, fires what they ask for, and writes what acts
/// on each car into its race state. An online client only follows: it fires for the show, and learns of the
/// effects from the server's states.
class AbilitySystem {
public:
    /// Without a configuration, or with one that is not enabled, a step does nothing.
    AbilitySystem(std::shared_ptr<const GameData::AbilityConfig> config, RaceRole role);

    /// The visual may be null; a visual makes ready what the abilities leave in the world. Throws
    /// std::invalid_argument for a car that is registered already.
    void RegisterPlayer(std::shared_ptr<RaceCarState> car, ICarVisual* visual,
                        std::span<const AbilityData::Item> abilities, int maxEnergyUnits);
    void UnregisterPlayer(ClientId id);
    /// Forgets the racers and ends every behaviour.
    void Release();

    /// Throws std::out_of_range for a racer who is not registered.
    const std::shared_ptr<PlayerAbilities>& GetPlayerAbilities(ClientId id) const {
        return _field.racers.at(id);
    }
    /// Null when there is no such racer or slot.
    std::shared_ptr<const AbilityData> FindAbility(ClientId id, int slot) const;

    /// False for an unknown owner or slot, a net id that is in use, and, unless the server has judged it
    /// already, a slot that is not ready.
    bool UseAbility(const AbilityUse& use, const ILayerAssigner& layers);
    void DestroyBehaviour(ClientId netId);

    void Update(float deltaTime);

    Event<ClientId> OnFinishAbility;  ///< the net id of the use
    Event<ClientId, const AbilityData&> EventAbilityStartAffecting;
    Event<ClientId, const AbilityData&> EventAbilityStopAffecting;

private:
    /// What a client has shown of the abilities that act on one racer.
    struct AbilityAffectingInfo {
        Ref<ICarVisual> visual;
        const RaceCarState* car = nullptr;  ///< the racer's, which its abilities keep
        std::vector<UniqueId> affectingIds;
    };

    bool IsJudge() const { return _role != RaceRole::OnlineClient; }
    AbilityState* FindSlot(ClientId id, int slot) const;
    std::vector<AbilityBehaviour>::iterator FindBehaviour(ClientId netId);
    void ApplyEffects(float deltaTime);
    void DestroyFinishedBehaviours();
    void UpdateClientAffectingIds(AbilityAffectingInfo& shown);

    std::shared_ptr<const GameData::AbilityConfig> _config;
    RaceRole _role;
    AbilityField _field;
    std::vector<AbilityBehaviour> _behaviours;
    /// In the racers' order, so that a step walks them without searching.
    OrderedMap<ClientId, AbilityAffectingInfo> _shown;
    OrderedMap<UniqueId, std::shared_ptr<const AbilityData>> _matchAbilities;
};

}  // namespace velkor
