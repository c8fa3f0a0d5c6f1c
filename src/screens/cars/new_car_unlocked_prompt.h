#pragma once

#include <functional>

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
    /// The garage's car must last until this is dismissed. `onContinue` is the caller's, carried with the
    /// prompt for whoever goes on from it; the prompt itself leads to the car's screen or back.
    NewCarUnlockedPromptController(GameContext& gameContext, UIContext& uiContext, UniqueId carId,
                                   std::function<void()> onContinue, IGarageCarVisualController& garageCar)
        : ViewController(gameContext, uiContext),
          _carId(carId),
          _onContinue(std::move(onContinue)),
          _garageCar(garageCar) {}

    const std::function<void()>& OnContinue() const { return _onContinue; }

    void Present(bool wasOnScreen) override;
    void Dismiss() override;

private:
    NewCarUnlockedPromptViewModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void OnClickButtonUnlockCar();

    UniqueId _carId;
    std::function<void()> _onContinue;
    IGarageCarVisualController& _garageCar;
};

class NewCarUnlockedPromptState final : public AGameState {
public:
    struct Param final : IGameStateParam {
        explicit Param(UniqueId carId, std::function<void()> onContinue = {})
            : carId(carId), onContinue(std::move(onContinue)) {}

        UniqueId carId;
        std::function<void()> onContinue;  ///< may be empty
    };

    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
