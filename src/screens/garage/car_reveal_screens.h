/*
 * Declares the models, views and controllers of two reveal screens, one for a bought level and one
 * for a newly unlocked car. Both follow the same path: the controller's Setup builds a model and
 * passes it to the view, the view shows a prompt after a delay, and its continue event returns
 * control to the controller. They differ in what starts the delay: presenting the view for the
 * level, the end of the stage's animation for the car.
 */
#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "screens/cars/car_maker_view.h"
#include "screens/garage/car_abilities_view.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;
class IGarageCarVisualController;

/// After a car level is bought: the new level, and the ability it brought if any.
struct CarLevelUpCelebrationModel {
    CarMakerModel carMakerViewModel;
    CarAbilitiesModel carAbilitiesModel;

    // Builds both parts from the same car, then marks the abilities whose unlock level equals the
    // car's current level.
    static CarLevelUpCelebrationModel For(const GameContext& gameContext, const CarItem& car);
};

class CarLevelUpCelebrationView final : public AView<CarLevelUpCelebrationModel> {
public:
    void Setup(const CarLevelUpCelebrationModel& model) override;
    void Present(bool wasOnScreen) override;
    // Raises the same event as a tap on the screen, so code can continue without a click and
    // without waiting for the prompt.
    void ContinuePressed() { EventContinue(); }
    // Public as well as used by the delay routine, so the prompt can also be brought up at once.
    void ShowTapToContinue() { _tapToContinue->SetActive(true); }

    Event<> EventContinue;
    Ref<CarMakerView> _carMakerView;
    Ref<CarAbilitiesView> _carAbilitiesView;
    Ref<SceneObject> _tapToContinue, _newAbilityUnlocked;
    Ref<Label> _moduleMaxLevelUpgrade;
    // Counted in seconds from Present. It is read when the routine starts, so a change has to be
    // made before that.
    float promptDelaySeconds = 2.0f;

private:
    Routine PromptLater();

    // Holds the running delay; each Present replaces it with a new one.
    RoutineHandle _prompt;
};

// Exposes Setup alone, so a caller can supply the car without depending on the view type.
class ICarLevelUpCelebrationController {
public:
    virtual ~ICarLevelUpCelebrationController() = default;

    virtual void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
                       IGarageCarVisualController& garageCar) = 0;
};

class CarLevelUpCelebrationController final : public AViewController<CarLevelUpCelebrationView>,
                                              public ICarLevelUpCelebrationController {
public:
    explicit CarLevelUpCelebrationController(UIContext& uiContext) : AViewController(uiContext) {}

    /// Plays the garage car's level-up burst each time.
    void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
               IGarageCarVisualController& garageCar) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

private:
    void RegisterViewEvents() override;
    void Continue();
    void Resync();

    // Borrowed, as is the garage car below: both must outlive the controller, which uses them
    // again on resync and dismissal.
    GameContext* _gameContext = nullptr;
    std::shared_ptr<const CarItem> _selectedCar;
    IGarageCarVisualController* _garageCar = nullptr;
};

/// A car just unlocked, revealed on its own stage.
struct CarPresentationModel {
    std::shared_ptr<const CarItem> car;  ///< whose store visual stands on the stage
    CarMakerModel carMakerModel;
};

class CarPresentationView final : public AView<CarPresentationModel> {
public:
    /// Needs the stage's `CarPresentationConfig` in the loaded scene.
    void Setup(const CarPresentationModel& model) override;
    void Dismiss() override;
    // Normally triggered by the stage's animation event; calling it directly shows the details and
    // starts the prompt's delay.
    void ShowCarInfo();
    void ContinuePressed() { EventContinue(); }

    Event<> EventContinue;
    Ref<CarMakerView> _makerView;
    Ref<SceneObject> _tapToContinue, _newCarUnlocked;
    // Counted from ShowCarInfo, not from the moment the view appears.
    float promptDelaySeconds = 2.0f;

private:
    Routine PromptLater();

    // The point on the stage where the car is spawned, looked up again on each Setup.
    Ref<SceneObject> _carPivot;
    // Its callback captures the view, so it is kept as a member beside the state it acts on.
    Subscription _animationFinished;
    RoutineHandle _prompt;
};

class ICarPresentationController {
public:
    virtual ~ICarPresentationController() = default;

    virtual void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car) = 0;
};

// Needs no garage car, unlike the celebration's controller, because its view spawns the car on the
// stage itself.
class CarPresentationController final : public AViewController<CarPresentationView>,
                                        public ICarPresentationController {
public:
    explicit CarPresentationController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car) override;

private:
    void RegisterViewEvents() override;
    void ContinueClicked();

    GameContext* _gameContext = nullptr;
    // Shared with the model given to the view; const, so this screen can show the car but not
    // change it.
    std::shared_ptr<const CarItem> _car;
};

// Each builder binds the references its view's Setup follows, so it must run before the first
// Setup.
void BuildCarLevelUpCelebrationView(CarLevelUpCelebrationView& view);
void BuildCarPresentationView(CarPresentationView& view);

}  // namespace velkor
