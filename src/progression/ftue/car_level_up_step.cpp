/*
 * Leads the player to a car part's first level, one screen at a time. Home, the car list and the
 * car screen are each a separate pass through Ready and Execute, and only the car screen goes on
 * as a coroutine. That coroutine waits first for the level to rise, then for the return to the car
 * screen, and then explains the rest. Profile and navigator events reach it through two
 * replaceable delegates, which set the shared flags its waits test.
 */
#include "progression/ftue/car_level_up_step.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/car_thumbnail_view.h"
#include "screens/garage/module_selector_controller.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/top_bar_controller.h"
#include "ui/framework/navigator.h"
#include "ui/framework/ui_context.h"

namespace velkor {

void CarLevelUpStep::RegisterEvents() {
    // The subscription only forwards to OnCarLevelUpDelegate, so an upgrade that arrives before
    // SetupCarUpgrade has set the delegate has no effect.
    _carUpgraded = _gameContext.privateProfile->OnCarUpgraded.Subscribe([this] { OnCarUpgraded(); });
}

void CarLevelUpStep::Dispose() {
    AFTUEStep::Dispose();
    UnregisterFromStateChanged();
    OnCarLevelUpDelegate = nullptr;
    OnStateChangedDelegate = nullptr;
}

void CarLevelUpStep::OnCarUpgraded() {
    if (OnCarLevelUpDelegate) OnCarLevelUpDelegate();
}

void CarLevelUpStep::OnStateChanged(int state) {
    if (OnStateChangedDelegate) OnStateChangedDelegate(state);
}

// Called only once the level-up is done, not from RegisterEvents, so that state changes are heard
// just while the return to the car screen is awaited.
void CarLevelUpStep::RegisterOnStateChanged() {
    if (_uiContext.navigator)
        _stateChanged =
            _uiContext.navigator->OnStateChanged.Subscribe([this](int state) { OnStateChanged(state); });
}

bool CarLevelUpStep::Ready(IGameState& state, const StateParam& param) {
    if (IsState(state, GameStateId::Home) || IsState(state, GameStateId::Cars)) {
        // Home and the car list show no single part, so the active car's master part is judged.
        // The car screen below judges the car and part it displays, which need not be the active
        // car.
        const auto car = _gameContext.privateProfile->ActiveCar();
        return car && Ready(*car, CarPartIdentifier::master);
    }
    if (IsState(state, GameStateId::CarUpgrade)) {
        // The cast gives null for a null parameter as well as for one of another type, and either
        // means not ready.
        const auto shown = std::dynamic_pointer_cast<CarUpgradeStateParam>(param);
        return shown && shown->car && Ready(*shown->car, shown->part);
    }
    return false;
}

bool CarLevelUpStep::Ready(const CarItem& car, CarPartIdentifier part) const {
    // A car not owned offers its unlock, not a level-up: a hint over a hidden button would hold the screen.
    if (!car.Owned() || car.GetCurrentAbsoluteLevel(part) > 0) return false;
    // Reached only for an owned car whose part is at level 0. A part at level 1 has already
    // returned false, whatever the wallet holds.
    return PurchaseRules::CanUpgradeCarPart(car, part, _gameContext.privateProfile->Record(),
                                            *_gameContext.configDatabase)
        .Done();
}

void CarLevelUpStep::Execute(IGameState& state, const StateParam& param) {
    if (IsState(state, GameStateId::Home)) {
        SetupHome(state);
    } else if (IsState(state, GameStateId::Cars)) {
        SetupCars(state);
    } else if (IsState(state, GameStateId::CarUpgrade)) {
        // Execute does not await the task, so it returns to the controller while the car screen's
        // sequence is still waiting.
        if (auto shown = std::dynamic_pointer_cast<CarUpgradeStateParam>(param))
            SetupCarUpgrade(state, shown);
    }
}

void CarLevelUpStep::SetupHome(IGameState& state) {
    const auto bar = FindController<BottomBarController>(state);
    // Leaving here does not complete the step, so a later refresh of the state can try again.
    if (!bar || !_viewFactory) return;
    UIRect& cars = bar->CarsButton().GetRect();
    // The callbacks run after this method has returned. Capturing the reference binds to the
    // button's own rectangle, not to a local, so that rectangle must outlive the blocker.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &cars, [this] { DismissBlocker(); }, [this, &cars] { PointHandAt(cars); },
        {GetLocalizedString(key_home_msg_1)}, GetLocalizedString(key_home_continue_1)));
    AchievedLocation("Home_To_Roster");
}

void CarLevelUpStep::SetupCars(IGameState& state) {
    const auto selection = FindController<CarSelectionController>(state);
    CarThumbnailView* card = selection ? selection->GetSelectedCarThumbnailView() : nullptr;
    if (!card || !_viewFactory) return;
    UIRect& target = card->GetRect();
    // The hand stays on the card until the car screen moves it.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &target, [this] { DismissBlocker(); }, [this, &target] { PointHandAt(target); }, {}, ""));
    AchievedLocation("Roster_To_Car");
}

// The parameter is taken by value so that the coroutine keeps it alive across its waits. The state
// is only a reference and must outlast them.
Task<> CarLevelUpStep::SetupCarUpgrade(IGameState& state, std::shared_ptr<CarUpgradeStateParam> param) {
    const auto levelUp = FindController<CarLevelUpViewController>(state);
    if (!levelUp || !_viewFactory || !param->car) co_return;
    // The id is kept so that each upgrade event looks the car up in the inventory again, instead
    // of reading the item the screen was opened with.
    const UniqueId carId = param->car->GetUniqueId();
    const CarPartIdentifier part = param->part;
    UIRect& button = levelUp->GetLevelUpButtonRect();
    // The press callback is empty on purpose: pressing the button does not yet prove an upgrade,
    // so the blocker stays until the new level has been seen.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &button, [] {}, [this, &button] { PointHandAt(button); }, {GetLocalizedString(key_car_upgrade_msg_1)},
        GetLocalizedString(key_car_upgrade_continue_1)));
    AchievedLocation("Focus_LevelUp_Button");

    const auto done = std::make_shared<bool>(false);
    // The event does not say what was upgraded, so the level decides. If another car is upgraded,
    // this part is still at 0 and the flag stays false; once it reaches 1, the wait ends.
    OnCarLevelUpDelegate = [this, carId, part, done] {
        const auto car = _gameContext.privateProfile->inventory.GetItem<CarItem>(carId);
        *done = car && car->GetCurrentAbsoluteLevel(part) > 0;
    };
    if (!co_await GetWaitUntilTrue([done] { return *done; })) co_return;
    // Completing before the explanations means that a player who leaves during them is not led
    // through the level-up again.
    Complete();
    DismissBlocker();
    HideHand();
    OnCarLevelUpDelegate = nullptr;

    // The celebration comes first; its continue leads back to this screen, where the rest is explained.
    RegisterOnStateChanged();
    const auto returned = std::make_shared<bool>(false);
    // Other states' ids leave the flag false, so passing through other screens does not end the
    // wait.
    OnStateChangedDelegate = [returned](int id) {
        if (id == static_cast<int>(GameStateId::CarUpgrade)) *returned = true;
    };
    if (!co_await GetWaitUntilTrue([returned] { return *returned; })) co_return;
    UnregisterFromStateChanged();
    OnStateChangedDelegate = nullptr;
    SetupCarUpgradeAfterCompletion(state);
}

Task<> CarLevelUpStep::SetupCarUpgradeAfterCompletion(IGameState& state) {
    const auto selector = FindController<ModuleSelectorViewController>(state);
    const auto levelUp = FindController<CarLevelUpViewController>(state);
    const auto topBar = FindController<TopBarViewController>(state);
    // All three controllers are required up front, though the top bar serves only the last hint,
    // so the explanation does not start and then break off for want of one.
    if (!selector || !levelUp || !topBar || !_viewFactory) co_return;

    auto pressed = std::make_shared<bool>(false);
    // Each callback holds its own copy of the flag pointer, so it does not depend on the local
    // variable that is reassigned below.
    const auto pressToGoOn = [this](std::shared_ptr<bool> flag) {
        return [this, flag] {
            *flag = true;
            DismissBlocker();
        };
    };
    PresentBlocker(_viewFactory->CreateTutorialClickAnywhereBlocker(
        selector->GetTabViewRoot(), pressToGoOn(pressed), [] {}, {GetLocalizedString(key_car_upgrade_msg_2)},
        ""));
    if (!co_await GetWaitWhileBlockNotPressed(pressed)) co_return;

    // The first flag is already true, so reusing it would end the second wait at once.
    pressed = std::make_shared<bool>(false);
    PresentBlocker(_viewFactory->CreateTutorialClickAnywhereBlocker(
        levelUp->GetAbilitiesRect(), pressToGoOn(pressed), [] {}, {GetLocalizedString(key_car_upgrade_msg_3)},
        ""));
    AchievedLocation("Tech_Unlock");
    if (!co_await GetWaitWhileBlockNotPressed(pressed)) co_return;

    // Nothing waits for this last hint, so its own press callback has to clear both the blocker
    // and the hand.
    UIRect& lobby = topBar->GetLobbyHighlightArea();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &lobby,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &lobby] { PointHandAt(lobby); }, {GetLocalizedString(key_car_upgrade_msg_4)}, ""));
    AchievedLocation("Encourage_EMP_Usage");
}

}  // namespace velkor
