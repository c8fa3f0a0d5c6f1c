#pragma once

#include <functional>
#include <memory>

#include "data/cars/car_part_identifier.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

class CarItem;
struct CarUpgradeStateParam;

/// For a car still at level 0 whose first level the player can pay: leads from home to its level-up, and
/// once the celebration has led back to the car, explains its modules, its abilities and the way to race.
class CarLevelUpStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_home_msg_1 = "ftue.car_level_up.home.msg.1";
    static constexpr std::string_view key_home_continue_1 = "ftue.car_level_up.home.continue.1";
    static constexpr std::string_view key_car_upgrade_msg_1 = "ftue.car_level_up.car_upgrade.msg.1";
    static constexpr std::string_view key_car_upgrade_continue_1 = "ftue.car_level_up.car_upgrade.continue.1";
    static constexpr std::string_view key_car_upgrade_msg_2 = "ftue.car_level_up.car_upgrade.msg.2";
    static constexpr std::string_view key_car_upgrade_msg_3 = "ftue.car_level_up.car_upgrade.msg.3";
    static constexpr std::string_view key_car_upgrade_msg_4 = "ftue.car_level_up.car_upgrade.msg.4";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "CarLevelUpStep"; }
    void RegisterEvents() override;
    void UnregisterEvents() override { _carUpgraded = {}; }
    /// Also lets go of the navigator, which a completed step may still be listening to.
    void Dispose() override;
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;

    /// The part is at level 0 and the wallet can pay its next level.
    bool Ready(const CarItem& car, CarPartIdentifier part) const;

private:
    void OnCarUpgraded();
    void OnStateChanged(int state);
    void RegisterOnStateChanged();
    void UnregisterFromStateChanged() { _stateChanged = {}; }
    void SetupHome(IGameState& state);
    void SetupCars(IGameState& state);
    Task<> SetupCarUpgrade(IGameState& state, std::shared_ptr<CarUpgradeStateParam> param);
    Task<> SetupCarUpgradeAfterCompletion(IGameState& state);

    std::function<void()> OnCarLevelUpDelegate;
    std::function<void(int)> OnStateChangedDelegate;
    Subscription _carUpgraded;
    Subscription _stateChanged;
};

}  // namespace velkor
