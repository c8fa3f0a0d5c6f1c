#pragma once

#include "race/controllers/circuit_game_controller.h"

namespace velkor {

/// One car alone against the clock: no ranks, no collisions with cars, no abilities.
class TimeTrialGameController final : public ACircuitGameController {
public:
    void StartCountDownServer(std::function<void()> onEnd, float seconds) override;
    void StartCountDownClient(std::function<void()> onEnd, float seconds) override;
    void SyncRaceState(const RaceState& state) override { CatchUpWith(state); }
    std::vector<DriverInfo> SyncRaceEnd(RaceState& state) override;

private:
    void InitClientAssets() override;
    void SetupHud() override;
    void Lapped(RaceCarState& car) override;
    void UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) override;
    void OnFixedStep() override;

    Routine CountDown(std::function<void()> onEnd, float seconds);
};

}  // namespace velkor
