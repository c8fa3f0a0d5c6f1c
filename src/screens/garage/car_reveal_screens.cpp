/*
 * Runs the two reveal screens: the celebration of a bought level, played over the garage, and the
 * presentation of a new car on its own stage. In both, a factory method creates the controller and
 * sets it up, the controller turns the car into a model for its view, and a delayed prompt opens
 * the way on. A tap raises the view's continue event, which the controller answers by navigating.
 * The controllers need Setup before their events are registered or used, because the handlers rely
 * on the stored context and car.
 */
#include "screens/garage/car_reveal_screens.h"

#include <stdexcept>

#include "art/cars/car_art.h"
#include "art/showroom/display_car.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "engine/scene/waits.h"
#include "foundation/text/localizer.h"
#include "graphics/showroom/car_presentation.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

using namespace theme;

// The click belongs to the surrounding area, not to the plate, so a tap anywhere on it continues.
// Negative insets extend the area over the margins. It starts hidden, so taps do nothing until the
// view reveals it.
Node TapToContinue(Ref<SceneObject>& field, const Event<>& pressed) {
    return Area(Plate(Gap::Small, Icon("glyph/touch_app", 40.0f), Heading("general.tap_to_continue"))
                    .Pulsing()
                    .At(Anchor::Bottom, {0.0f, 200.0f}))
        .Fill(Insets::All(-Gap::Margin))
        .OnClick(pressed)
        .Into(field)
        .Hidden();
}

}  // namespace

auto ViewControllerFactory::CreateCarLevelUpCelebration(std::shared_ptr<const CarItem> car,
                                                        IGarageCarVisualController& garageCar) const
    -> Made<CarLevelUpCelebrationController> {
    auto controller = std::make_shared<CarLevelUpCelebrationController>(_uiContext);
    // Set up before it is returned, so the caller never receives a controller without its car.
    controller->Setup(_gameContext, std::move(car), garageCar);
    return controller;
}

auto ViewControllerFactory::CreateCarPresentationController(std::shared_ptr<const CarItem> car) const
    -> Made<CarPresentationController> {
    auto controller = std::make_shared<CarPresentationController>(_uiContext);
    controller->Setup(_gameContext, std::move(car));
    return controller;
}

CarLevelUpCelebrationModel CarLevelUpCelebrationModel::For(const GameContext& gameContext,
                                                           const CarItem& car) {
    // Aggregate initialization follows the declaration order: first the maker part, then the
    // abilities. Reordering the struct's fields means reordering these too.
    CarLevelUpCelebrationModel model{
        CarMakerModelFactory::CreateModel(CarMakerModelType::Regular, gameContext, car),
        CarAbilitiesModel::ForCar(car),
    };
    // The level of the master part stands for the level of the car.
    const int level = car.GetCurrentLevel(CarPartIdentifier::master);
    CarAbilitiesModel& abilities = model.carAbilitiesModel;
    // Equality marks an ability only at the level that brings it. With a nitro unlock level of 3,
    // a car reaching 3 gets the highlight and one reaching 4 does not.
    abilities.nitroHighlight = level == abilities.nitroUnlockLevel;
    abilities.EMPHighlight = level == abilities.EMPUnlockLevel;
    abilities.spikesHighlight = level == abilities.spikesUnlockLevel;
    return model;
}

void CarLevelUpCelebrationView::Setup(const CarLevelUpCelebrationModel& model) {
    _carMakerView->Setup(model.carMakerViewModel);
    _carAbilitiesView->Setup(model.carAbilitiesModel);
    const int level = model.carMakerViewModel.carLevel;
    // The text takes two numbers, the car's level and the one after it: level 4 passes 4 and 5.
    _moduleMaxLevelUpgrade->SetText(LocalizedText("car_level_up_celebration.max_module", level, level + 1));
    const CarAbilitiesModel& abilities = model.carAbilitiesModel;
    _newAbilityUnlocked->SetActive(std::max(abilities.EMPUnlockLevel, abilities.spikesUnlockLevel) >= level);
}

void CarLevelUpCelebrationView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    // The view may be presented again with the prompt still showing from last time, so it is
    // hidden before the new wait begins.
    _tapToContinue->SetActive(false);
    _prompt = StartRoutine(PromptLater());
}

Routine CarLevelUpCelebrationView::PromptLater() {
    // The routine gives control back here and resumes after the delay, so the screen keeps running
    // while it waits.
    co_await Seconds(promptDelaySeconds);
    ShowTapToContinue();
}

void CarLevelUpCelebrationController::Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
                                            IGarageCarVisualController& garageCar) {
    _gameContext = &gameContext;
    _selectedCar = std::move(car);
    _garageCar = &garageCar;
    // Tied to Setup and not to Present, so the burst also plays when a resync sets the screen up
    // again.
    _garageCar->PlayLevelUpParticle();
    // Reads the member because the car argument was moved from above and is now empty.
    _view->Setup(CarLevelUpCelebrationModel::For(gameContext, *_selectedCar));
}

void CarLevelUpCelebrationController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    // The visual is set before it is shown, so the garage does not appear with another car in it.
    _garageCar->SetCarVisual(*_selectedCar->Data(), LooksOf(*_selectedCar));
    _garageCar->ShowCarVisualInstance();
}

void CarLevelUpCelebrationController::Dismiss() {
    AViewController::Dismiss();
    // Undoes the show in Present; the two calls must stay paired.
    _garageCar->HideCarVisualInstance();
}

void CarLevelUpCelebrationController::RegisterViewEvents() {
    _subscriptions += _view->EventContinue.Subscribe([this] { Continue(); });
    // Reads the game context, so registering before Setup would follow a null pointer.
    _subscriptions += _gameContext->OnResync.Subscribe([this] { Resync(); });
}

void CarLevelUpCelebrationController::Continue() {
    auto param = std::make_shared<CarUpgradeStateParam>();
    param->car = _selectedCar;
    // Goes to the upgrade screen by name instead of stepping back, and hands it the same car
    // through the parameter.
    _uiContext.navigator->GotoState(GameStateId::CarUpgrade, std::move(param));
}

void CarLevelUpCelebrationController::Resync() {
    // Looks the car up again by its id, because the object held here may no longer be the
    // profile's current one. If the id is not found, the screen keeps the car it has. If it is
    // found, a full Setup refreshes the view and replays the burst.
    if (auto car = _gameContext->privateProfile->FindCar(_selectedCar->GetUniqueId()))
        Setup(*_gameContext, std::move(car), *_garageCar);
}

void CarPresentationView::Setup(const CarPresentationModel& model) {
    // Either the tagged object or its component can be absent; both cases end in a null config and
    // the exception below. The check comes before any member changes, so a failed Setup leaves the
    // view as it was.
    SceneObject* spawn = SceneObject::FindWithTag(CarPresentationConfig::Tag);
    auto* config = spawn ? spawn->GetComponent<CarPresentationConfig>() : nullptr;
    if (!config) throw std::logic_error("the presentation stage is not loaded");
    _carPivot = config->GetCarPivot();
    // Subscribed before the car is spawned, so the end of the animation finds a listener. The
    // assignment replaces the subscription of the previous reveal.
    _animationFinished = config->EventAnimationFinished.Subscribe([this] { ShowCarInfo(); });
    // The car is placed on the pivot found above, so this step must follow the config lookup.
    SpawnDisplayCar(*model.car->Data(), *_carPivot, LooksOf(*model.car));
    _makerView->Setup(model.carMakerModel);
    // The view is reused: what the last reveal showed waits for this one's end.
    _makerView->Owner().SetActive(false);
    _newCarUnlocked->SetActive(false);
    _tapToContinue->SetActive(false);
}

// Called when the stage's animation ends. The prompt's delay starts only now: with the default of
// 2 seconds, the player sees the car's details for that long before being asked to tap.
void CarPresentationView::ShowCarInfo() {
    _makerView->Owner().SetActive(true);
    _newCarUnlocked->SetActive(true);
    _prompt = StartRoutine(PromptLater());
}

Routine CarPresentationView::PromptLater() {
    co_await Seconds(promptDelaySeconds);
    _tapToContinue->SetActive(true);
}

void CarPresentationView::Dismiss() {
    // The panel and the prompt are switched off before the base class dismisses the view.
    _makerView->Owner().SetActive(false);
    _tapToContinue->SetActive(false);
    AView::Dismiss();
}

void CarPresentationController::Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car) {
    _gameContext = &gameContext;
    _car = std::move(car);
    // The model gets its own shared reference to the car, and the controller keeps another in its
    // member.
    _view->Setup({_car, CarMakerModelFactory::CreateModel(CarMakerModelType::Regular, gameContext, *_car)});
}

void CarPresentationController::RegisterViewEvents() {
    _subscriptions += _view->EventContinue.Subscribe([this] { ContinueClicked(); });
}

void CarPresentationController::ContinueClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    // Returns to the screen that opened the presentation, so the controller need not know which
    // one it was. The celebration differs by always moving on to the upgrade screen.
    _uiContext.navigator->Back();
}

void BuildCarLevelUpCelebrationView(CarLevelUpCelebrationView& view) {
    // On a plate: the garage behind is the scene's, and its door's rails would otherwise cross the title. The
    // plate leans by a sixth of its height at each corner, and it is three lines high, so its ends are wider
    // than a one-line plate's: the title's top left corner and the level's bottom right one stay on it.
    const Node banner =
        Plate(Gap::Small,
              Column(
                  Gap::Small, Hero("car_level_up_celebration.title").Entering({0.0f, Gap::Margin}),
                  Title().Tint(Colors::SoftCurrency).Into(view._moduleMaxLevelUpgrade),
                  Badge("car_level_up_celebration.new_ability", Colors::Good).Into(view._newAbilityUnlocked)))
            .Padding(2 * Gap::Margin, Gap::Small)
            .At(Anchor::Top, {0.0f, -Gap::Margin});
    // The offsets given to Entering follow the anchors: the abilities on the right come in along
    // x, the maker panel at the bottom along y.
    OverScene(
        view, banner,
        Widget(BuildCarAbilitiesView)
            .Into(view._carAbilitiesView)
            .At(Anchor::Right)
            .Entering({Gap::Margin, 0.0f}),
        Widget(BuildCarMakerView).Into(view._carMakerView).At(Anchor::Bottom).Entering({0.0f, -Gap::Margin}),
        TapToContinue(view._tapToContinue, view.EventContinue));
}

void BuildCarPresentationView(CarPresentationView& view) {
    // The title is bound and hidden at the start, because ShowCarInfo reveals it when the
    // animation is over.
    OverScene(
        view,
        Plate(Gap::Small, Hero("car_presentation.new_car"))
            .At(Anchor::Top)
            .Entering({0.0f, Gap::Margin})
            .Into(view._newCarUnlocked)
            .Hidden(),
        Widget(BuildCarMakerView).Into(view._makerView).At(Anchor::Bottom).Entering({0.0f, -Gap::Margin}),
        TapToContinue(view._tapToContinue, view.EventContinue));
}

}  // namespace velkor
