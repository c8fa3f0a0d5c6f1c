/*
 * Presents a newly unlockable car in the garage, with its card and two buttons. The state
 * registers the garage scene and camera, then makes the controller from its parameter through the
 * factory. The controller puts the car's model into the garage, shows it while the prompt is
 * presented and hides it on dismissal. The view only raises click events, which the controller
 * turns into navigation.
 */
#include "screens/cars/new_car_unlocked_prompt.h"

#include <stdexcept>

#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"

namespace velkor {

void BuildNewCarUnlockedPromptView(NewCarUnlockedPromptView& view) {
    using namespace theme;
    const Node buttons =
        Column(Gap::Small, SecondaryButton("new_car.later").OnClick(view.OnClickButtonCheckLater),
               PrimaryButton("new_car.unlock", "glyph/lock_open").OnClick(view.OnClickButtonUnlockCar));
    // The title enters from one vertical side and the bottom row from the other, as the opposite
    // signs of their offsets have it.
    OverScene(view, Plate(Gap::Small, Hero("new_car.title")).At(Anchor::Top).Entering({0.0f, Gap::Margin}),
              Row(Gap::Small, Widget(BuildCarMakerView).Into(view.carMakerView), Spacer(), buttons)
                  .AlignY(Align::End)
                  .At(Anchor::Bottom)
                  .FillWidth()
                  .Entering({0.0f, -Gap::Margin}));
}

auto ViewControllerFactory::CreateNewCarUnlockedPrompt(UniqueId carId, std::function<void()> onContinue,
                                                       IGarageCarVisualController& garageCar) const
    -> Made<NewCarUnlockedPromptController> {
    return Make<NewCarUnlockedPromptController>(carId, std::move(onContinue), garageCar);
}

// The card needs the player's own CarItem, so a car that the profile lacks ends in an exception
// rather than an empty card.
NewCarUnlockedPromptViewModel NewCarUnlockedPromptController::GetViewModel() {
    const auto car = _gameContext.privateProfile->FindCar(_carId);
    if (!car) throw std::out_of_range("the unlocked car is not in the inventory");
    return {CarMakerModelFactory::CreateModel(CarMakerModelType::NewCarUnlockedPrompt, _gameContext, *car)};
}

void NewCarUnlockedPromptController::Setup() {
    // The model comes from the configured car of that id, not from the player's item. It is only
    // set here; Present makes it visible.
    _garageCar.SetCarVisual(*_gameContext.configDatabase->Cars()[_carId], {});
}

void NewCarUnlockedPromptController::Present(bool wasOnScreen) {
    ViewController::Present(wasOnScreen);
    _garageCar.ShowCarVisualInstance();
}

void NewCarUnlockedPromptController::Dismiss() {
    ViewController::Dismiss();
    // Pairs with the showing in Present, so the garage's car does not stay visible after the
    // prompt has gone.
    _garageCar.HideCarVisualInstance();
}

void NewCarUnlockedPromptController::RegisterViewEvents() {
    ViewController::RegisterViewEvents();
    _subscriptions += _view->OnClickButtonUnlockCar.Subscribe([this] { OnClickButtonUnlockCar(); });
    // Later is an ordinary step back, and leaves the car as it is.
    _subscriptions += _view->OnClickButtonCheckLater.Subscribe([this] { Back(); });
}

// Unlocks nothing itself: it leads to the upgrade screen with the car already chosen.
void NewCarUnlockedPromptController::OnClickButtonUnlockCar() {
    const auto upgrade = std::make_shared<CarUpgradeStateParam>();
    upgrade->car = _gameContext.privateProfile->FindCar(_carId);
    // The prompt leaves the stack before the two states go on, so going back from the upgrade
    // leads to the car list and not to this prompt.
    _uiContext.navigator->Pop();
    _uiContext.navigator->PushStates({{GameStateId::Cars}, {GameStateId::CarUpgrade, upgrade}});
}

void NewCarUnlockedPromptState::SetupDependencies() {
    RegisterScene(showroom::GarageScene);
    RegisterCamera(showroom::GarageCameraTag);
}

void NewCarUnlockedPromptState::SetupControllers(const StateParam& stateParam) {
    // The cast gives null both for a missing parameter and for one of another type, so either is
    // refused here.
    const auto* param = dynamic_cast<const Param*>(stateParam.get());
    if (!param) throw std::logic_error("the new-car prompt needs a car");
    RegisterController(_factory.CreateNewCarUnlockedPrompt(param->carId, param->onContinue, FindGarageCar()));
}

}  // namespace velkor
