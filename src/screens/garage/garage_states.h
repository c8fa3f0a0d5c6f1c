#pragma once

#include "screens/game/game_state.h"

namespace velkor {

class GarageCarVisualController;

/// The car roster, over the scene that was there before.
class CarsState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// One car in the garage, with its modules. It requires a `CarUpgradeStateParam`.
class CarUpgradeState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// One module of a car, beside the module tabs. It requires a `ModuleUpgradeStateParam`.
class ModuleUpgradeState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// The celebration of a car level just bought. It requires a `CarLevelUpCelebrationStateParam`.
class CarLevelUpCelebrationState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// The reveal of a car just unlocked, on its own stage. Without a `CarPresentationStateParam` it shows the
/// stage alone.
class CarPresentationState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// The looks of an owned car. It requires a `CustomizationStateParam`.
class CustomizationState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// The workshop's tab: its page, which holds nothing yet, between the bars that lead on.
class DecksState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

/// A screen of the garage that nothing reaches; entering it shows no controller.
class CardsState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam&) override {}
};

/// The garage's car, which the garage scene must hold.
GarageCarVisualController& FindGarageCar();

}  // namespace velkor
