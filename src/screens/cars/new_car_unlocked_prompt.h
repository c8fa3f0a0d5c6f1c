#pragma once

#include "foundation/unique_id.h"
#include "screens/cars/car_maker_view.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller.h"
#include "ui/framework/view.h"

namespace velkor {

class IGarageCarVisualController;

struct NewCarUnlockedPromptViewModel {
    CarMakerModel carMakerViewModel;
};

/// Lies over the garage, in which the new car stands.
class NewCarUnlockedPromptView final : public AView<NewCarUnlockedPromptViewModel> {
public:
    void Setup(const Model& model) override { carMakerView->Setup(model.carMakerViewModel); }

    Event<> OnClickButtonUnlockCar;
    Event<> OnClickButtonCheckLater;
    Ref<CarMakerView> carMakerView;
};

void BuildNewCarUnlockedPromptView(NewCarUnlockedPromptView& view);

/// Shows a car that has become unlockable, and offers to unlock it now or later.
class NewCarUnlockedPromptController final : public ViewController<NewCarUnlockedPromptView> {
public:
    /// The garage's car must last until this is dismissed.
    NewCarUnlockedPromptController(GameContext& gameContext, UIContext& uiContext, UniqueId carId,
                                   IGarageCarVisualController& garageCar)
        : ViewController(gameContext, uiContext), _carId(carId), _garageCar(garageCar) {}

    void Present(bool wasOnScreen) override;
    void Dismiss() override;

private:
    NewCarUnlockedPromptViewModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void OnClickButtonUnlockCar();

    UniqueId _carId;
    IGarageCarVisualController& _garageCar;
};

class NewCarUnlockedPromptState final : public AGameState {
public:
    struct Param final : IGameStateParam {
        explicit Param(UniqueId carId) : carId(carId) {}

        UniqueId carId;
    };

    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
