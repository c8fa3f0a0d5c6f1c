/*
 * Leads the player from screen to screen until one module reaches the stage-up level. Each screen
 * entered calls Execute, which sets up the hint for that screen; the player's press on the framed
 * control does the navigating and so brings the next call. On the module screen progress comes
 * from the profile's upgrade event, passed on through a delegate that is set only while that
 * screen's hint counts. Reaching the level completes the step, and a last hint then points back to
 * the lobby.
 */
#include "progression/ftue/stage_up_step.h"

#include <algorithm>

#include "data/cars/car_item.h"
#include "data/cars/car_parts_data.h"
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "foundation/text/formatting.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/car_thumbnail_view.h"
#include "screens/garage/module_selector_controller.h"
#include "screens/garage/module_selector_view.h"
#include "screens/garage/module_upgrade_controller.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/top_bar_controller.h"

namespace velkor {

StageUpStep::StageUpStep(const AFTUEStepDependencies& dependencies)
    : AFTUEStep(dependencies), MinimumStageUpAbsoluteLevel(CarPartBaseData::Item::StageUpAbsoluteLevel) {}

void StageUpStep::RegisterEvents() {
    // The subscription stays the same for as long as the step listens; what an upgrade does is
    // switched by setting or clearing the delegate.
    _moduleUpgraded = _gameContext.privateProfile->OnModuleUpgraded.Subscribe([this] { OnModuleUpgrade(); });
}

void StageUpStep::Dispose() {
    AFTUEStep::Dispose();
    // The delegate captures this step and the module screen's hint, so it must not outlast them: a
    // later upgrade would report progress for a closed hint.
    OnModuleUpgradedDelegate = nullptr;
}

void StageUpStep::OnModuleUpgrade() {
    // Upgrades made while no module hint is counting find the delegate empty and are ignored here.
    if (OnModuleUpgradedDelegate) OnModuleUpgradedDelegate();
}

bool StageUpStep::Ready(IGameState&, const StateParam&) {
    if (!StepFinished("FirstRaceStep")) return false;
    const auto cars = _gameContext.privateProfile->inventory.GetAllCars();
    // Without this, an empty garage would leave the highest level at 0 and could pass for one that
    // still needs the lesson.
    if (cars.empty()) return false;
    int highest = 0;
    // One module on any car is enough to rule the step out: levels 1 and 3 on one car and 2 on
    // another give 3, and that is what is compared with the stage-up level.
    for (const auto& car : cars)
        for (const CarPartIdentifier part : GetModulePartIdentifiers())
            highest = std::max(highest, car->GetCurrentAbsoluteLevel(part));
    return highest < MinimumStageUpAbsoluteLevel;
}

void StageUpStep::Execute(IGameState& state, const StateParam& param) {
    if (IsState(state, GameStateId::Home)) {
        SetupHome(state);
    } else if (IsState(state, GameStateId::Cars)) {
        SetupCars(state);
    } else if (IsState(state, GameStateId::CarUpgrade)) {
        // A parameter that is null or of another type gives a null cast, and the screen is left
        // without a hint.
        if (auto car = std::dynamic_pointer_cast<CarUpgradeStateParam>(param)) SetupCarUpgrade(state, car);
    } else if (IsState(state, GameStateId::ModuleUpgrade)) {
        if (auto module = std::dynamic_pointer_cast<ModuleUpgradeStateParam>(param))
            SetupModuleUpgrade(state, module);
    }
}

void StageUpStep::SetupHome(IGameState& state) {
    const auto bar = FindController<BottomBarController>(state);
    if (!bar || !_viewFactory) return;
    UIRect& cars = bar->CarsButton().GetRect();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &cars, [this] { DismissBlocker(); }, [this, &cars] { PointHandAt(cars); },
        {GetLocalizedString(key_stage_up_home_msg_1)}, GetLocalizedString(key_stage_up_home_continue_1)));
    AchievedLocation("Home_To_Roster");
}

void StageUpStep::SetupCars(IGameState& state) {
    const auto selection = FindController<CarSelectionController>(state);
    CarThumbnailView* card = selection ? selection->GetSelectedCarThumbnailView() : nullptr;
    if (!card || !_viewFactory) return;
    UIRect& target = card->GetRect();
    // With no texts the message bubble stays hidden, and the hand callback runs as soon as the
    // blocker is set up.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &target,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &target] { PointHandAt(target); }, {}, ""));
    AchievedLocation("Roster_To_Car");
}

Task<> StageUpStep::SetupCarUpgrade(IGameState& state, std::shared_ptr<CarUpgradeStateParam> param) {
    const auto selector = FindController<ModuleSelectorViewController>(state);
    if (!selector || !_viewFactory || !param->car) co_return;
    // Shared by the press callback and this coroutine, so the flag stays valid whichever of the
    // two ends first.
    const auto pressed = std::make_shared<bool>(false);
    // The frame surrounds the tabs, but a press anywhere on the screen moves on to the second
    // hint.
    PresentBlocker(_viewFactory->CreateTutorialClickAnywhereBlocker(
        selector->GetTabViewRoot(),
        [this, pressed] {
            *pressed = true;
            DismissBlocker();
        },
        [] {}, {GetLocalizedString(key_stage_up_cars_msg_1)}, ""));
    AchievedLocation("Focus_Modules_Selection");
    if (!co_await GetWaitWhileBlockNotPressed(pressed)) co_return;

    // With no module that the wallet can take to the stage-up level there is nothing to point at: the step
    // waits, incomplete, for a wallet that can.
    const std::optional<CarPartIdentifier> part = GetUpgradableModule(*param->car);
    if (!part) {
        DismissBlocker();
        HideHand();
        co_return;
    }
    UIRect& tab = selector->GetModuleSelectorTabView(*part).GetUnselectedBg();
    const CarPartsData& parts = _gameContext.configDatabase->GetCarPartsData();
    const std::string name = GetLocalizedString(parts.GetPartKey(*part));
    const std::string attribute = GetLocalizedString(parts.GetAttributeKey(*part));
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &tab, [this] { DismissBlocker(); }, [this, &tab] { PointHandAt(tab); },
        {GetLocalizedString(key_stage_up_cars_msg_2, name, attribute)},
        GetLocalizedString(key_stage_up_cars_continue_2, name)));
    AchievedLocation("Focus_Upgradable_Module");
}

Task<> StageUpStep::SetupModuleUpgrade(IGameState& state, std::shared_ptr<ModuleUpgradeStateParam> param) {
    const auto module = FindController<ModuleUpgradeViewController>(state);
    if (!module || !_viewFactory || !param->car) co_return;
    // Only the id is kept, and the level is read afresh from the inventory at each call, so it
    // reflects the upgrade just made. A car no longer in the inventory counts as level 0.
    const UniqueId carId = param->car->GetUniqueId();
    const CarPartIdentifier part = param->part;
    const auto reached = [this, carId, part] {
        const auto car = _gameContext.privateProfile->inventory.GetItem<CarItem>(carId);
        return car ? car->GetCurrentAbsoluteLevel(part) : 0;
    };
    // Covers a module that is already at the level when the screen opens: no upgrade event would
    // come, and the wait below ends at once.
    const auto done = std::make_shared<bool>(reached() == MinimumStageUpAbsoluteLevel);

    const std::string name =
        GetLocalizedString(_gameContext.configDatabase->GetCarPartsData().GetPartKey(part));
    UIRect& upgrade = module->GetUpgradeButtonRect();
    // The press callback is empty because presses do not count, upgrades do: the blocker stays up
    // over several of them while the presses pass through to the module view.
    const auto blocker = _viewFactory->CreateTutorialByPassClickBlocker(
        &module->GetModuleViewRect(), [] {}, [this, &upgrade] { PointHandAt(upgrade); },
        {GetLocalizedString(key_stage_up_modules_msg_1, name, CarPartBaseData::Item::PartSublevels)},
        UpgradesLeftHint(reached()));
    PresentBlocker(blocker);
    // The blocker is held weakly, so the delegate does not keep it alive, and an upgrade that
    // arrives after it is gone skips the hint text.
    OnModuleUpgradedDelegate = [this, reached, done, hint = std::weak_ptr(blocker)] {
        const int level = reached();
        // Gives each level its own location: an upgrade to level 2 reports
        // "StageUp_2_Upgrade_Done".
        AchievedLocation("StageUp_" + std::to_string(level) + "_Upgrade_Done");
        *done = level == MinimumStageUpAbsoluteLevel;
        if (const auto shown = hint.lock(); shown && !*done) shown->SetTapMessage(UpgradesLeftHint(level));
    };
    // A wait that ends with false leaves the step incomplete, and nothing below runs.
    if (!co_await GetWaitUntilTrue([done] { return *done; })) co_return;

    // Completion comes before the closing hint, whose text speaks of coins as already paid.
    Complete();
    DismissBlocker();
    // Further upgrades on this screen must not report progress again once the closing hint is up.
    OnModuleUpgradedDelegate = nullptr;
    SetupModuleUpgradeAfterCompletion(state, part);
}

std::string StageUpStep::UpgradesLeftHint(int level) const {
    // Were the stage-up level 5, a module at 3 would have 2 left and one at 4 would have 1. At 5
    // the difference is 0, which the lower bound turns into 1, so the text does not announce zero
    // upgrades.
    const int left = std::max(MinimumStageUpAbsoluteLevel - level, 1);
    return left == 1 ? GetLocalizedString(key_stage_up_modules_continue_1_once)
                     : GetLocalizedString(key_stage_up_modules_continue_1, left);
}

void StageUpStep::SetupModuleUpgradeAfterCompletion(IGameState& state, CarPartIdentifier part) {
    const auto topBar = FindController<TopBarViewController>(state);
    if (!topBar || !_viewFactory) return;
    UIRect& lobby = topBar->GetLobbyHighlightArea();
    const std::string name =
        GetLocalizedString(_gameContext.configDatabase->GetCarPartsData().GetPartKey(part));
    // When the step pays no soft currency this is 0, and the message without an amount is used.
    const int coins = Paid(_gameContext.configDatabase->SoftCurrencyData()->id);
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &lobby,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &lobby] { PointHandAt(lobby); },
        {coins > 0 ? GetLocalizedString(key_stage_up_modules_msg_2_paid, name, Utils::FormatNumber(coins))
                   : GetLocalizedString(key_stage_up_modules_msg_2, name)},
        GetLocalizedString(key_stage_up_modules_continue_2)));
    AchievedLocation("Module_Gate_Hint");
}

std::optional<CarPartIdentifier> StageUpStep::GetUpgradableModule(const CarItem& car) const {
    const ProfileRecord& record = _gameContext.privateProfile->Record();
    for (const CarPartIdentifier part : GetModulePartIdentifiers()) {
        // Asks about the stage-up level itself, not the next upgrade: a wallet that covers some of
        // the upgrades but not all of them does not make the part count. The first part that
        // passes wins, even if a later one would be cheaper.
        if (PurchaseRules::CanUpgradeCarPartTo(car, part, MinimumStageUpAbsoluteLevel, record,
                                               *_gameContext.configDatabase)
                .Done())
            return part;
    }
    return std::nullopt;
}

}  // namespace velkor
