#pragma once

#include "engine/scene/time.h"
#include "race/controllers/circuit_game_controller.h"
#include "race/controllers/race_features.h"

namespace velkor {

class AbilitySystem;

/// A circuit race against other cars, with abilities, racer tags and a table of results: what the versus race
/// and the tutorial have in common.
class AContestGameController : public ACircuitGameController, public IAbilityRace {
public:
    AContestGameController();
    ~AContestGameController() override;

    void Setup(RaceSetup setup) override;
    void RemoveCar(ClientId id) override;
    std::vector<DriverInfo> SyncRaceEnd(RaceState& state) override;
    void Release() override;

    bool OnReceiveUseAbility(int slot, ClientId netId, float netTime, ClientId owner,
                             Vector3 position) override;
    void OnReceiveDestroyAbilityClient(ClientId netId) override;
    void OnAbilityFinished(std::function<void(ClientId)> callback) override;
    void OnPlayerPressAbility(std::function<void(int)> callback) override;
    IAbilityRace* AbilityRace() override { return this; }

protected:
    /// The abilities of a deck that count in this race: all of them, unless a mode says otherwise.
    virtual std::span<const AbilityData::Item> RaceAbilities(const PlayerDeck& deck) const {
        return deck.Abilities();
    }

    void SetupHud() override;
    void ConfigureICarAndAddToAllCars(ClientId id, ICar& car, const PlayerDeck& deck,
                                      ICarVisual* visual) override;
    void ConfigureLocalDependencies() override;
    void UpdateLocalPlayerUI() override;

    /// The last part of a fixed step, over so many seconds of the race: energy fills and cooldowns run.
    void UpdateAbilities(float seconds = Time::FixedStep);
    /// Swings the camera round the finished local car.
    void StartRaceEndCamera();

    AbilitySystem& Abilities() const { return *_abilitySystem; }

private:
    void LocalPlayerSentAbility(int slot);
    // An ability has begun or ceased to act on a car, as the server's states tell.
    void OnClientStartAffecting(ClientId id, const AbilityData& ability) { ShowAffecting(id, ability, true); }
    void OnClientStopAffecting(ClientId id, const AbilityData& ability) { ShowAffecting(id, ability, false); }
    void ShowAffecting(ClientId id, const AbilityData& ability, bool affected);
    void UpdateCarStateUI(const RaceCarState& car);
    /// m from the local player to a car of that race progress, along the centre line and within this lap:
    /// positive ahead.
    float GetDistanceThroughTrackCenter(float progress) const;
    void RestoreIdentity(RaceCarState& car) const;

    std::unique_ptr<AbilitySystem> _abilitySystem;
    std::function<void(int)> _pressedAbilityCallback;
};

}  // namespace velkor
