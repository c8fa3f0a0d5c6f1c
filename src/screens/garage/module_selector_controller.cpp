/*
 * Fills the module tabs from a car and turns a tab press into navigation to that module's screen.
 * Setup stores the car, the title and the selected part, and later refreshes rebuild all the tabs
 * from those fields through SetupInternal. Setup must come before RegisterViewEvents, which reads
 * the game context that Setup stores. Listeners on the profile sit in their own set, because a
 * resync swaps the profile while the view's listeners stay in place.
 */
#include "screens/garage/module_selector_controller.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"

namespace velkor {

auto ViewControllerFactory::CreateModuleSelector(std::string viewTitle, std::shared_ptr<const CarItem> car,
                                                 CarPartIdentifier part) const
    -> Made<ModuleSelectorViewController> {
    auto controller = std::make_shared<ModuleSelectorViewController>(_uiContext);
    controller->Setup(_gameContext, std::move(viewTitle), std::move(car), part);
    return controller;
}

void ModuleSelectorViewController::Setup(GameContext& gameContext, std::string viewTitle,
                                         std::shared_ptr<const CarItem> car, CarPartIdentifier selected) {
    _gameContext = &gameContext;
    _viewTitle = std::move(viewTitle);
    _car = std::move(car);
    _part = selected;
    SetupInternal();
}

// A tab press does not change _part here: the highlight moves only when Setup is called with
// another part. The car must not be null.
void ModuleSelectorViewController::SetupInternal() {
    _view->Setup({_viewTitle, GenerateTabsData(*_gameContext, *_car, _part)});
}

// Tabs come out in the order of GetModulePartIdentifiers, the list that also turns a tab index
// back into a part. Reordering them here alone would make a press open another module than the tab
// shows.
std::vector<ModuleSelectorTabViewModel> ModuleSelectorViewController::GenerateTabsData(
    const GameContext& gameContext, const CarItem& car, CarPartIdentifier selected) {
    const CarPartsData& parts = gameContext.configDatabase->GetCarPartsData();
    std::vector<ModuleSelectorTabViewModel> tabs;
    for (CarPartIdentifier part : GetModulePartIdentifiers()) {
        // The module's share of the car's power, its levels' and the car level's together: the tabs add up
        // to the power that the car's card shows.
        const bool fitted = car.GetPartsAbsoluteLevel().contains(part);
        // A part missing from the car's levels shows a power of 0, and the config is not asked for
        // it. If the selected part is master, no tab matches and none is highlighted.
        tabs.push_back({
            .partIdentifier = part,
            .UIStatValue = fitted ? static_cast<float>(parts.GetPower(part, car.CurrentAttributes())) : 0.0f,
            .UIStatName = LocalizedText(parts.GetAttributeKey(part)),
            .subLevel = car.GetCurrentSubLevel(part),
            .moduleImage = parts.GetPartIconSprite(part),
            .canTuneUp = CanTuneUp(gameContext, car, part),
            .canLevelUp = CanLevelUp(gameContext, car, part),
            .selected = part == selected,
            .maxed = car.IsPartMaxed(part),
        });
    }
    return tabs;
}

// The sub-level test is the reverse of the one in CanLevelUp, so a part can earn at most one of
// the two badges.
bool ModuleSelectorViewController::CanTuneUp(const GameContext& gameContext, const CarItem& car,
                                             CarPartIdentifier part) {
    // A car that the player has yet to unlock takes no upgrade, so it is offered none.
    if (!car.Owned() || car.IsPartMaxed(part) || car.IsPartSubLevelMaxed(part)) return false;
    // Coins are a price, which the purchase tests; the kits are what the badge promises.
    constexpr CurrencyType promised[] = {CurrencyType::UpgradeKit};
    return PurchaseRules::CanUpgradeCarPart(car, part, gameContext.privateProfile->Record(),
                                            *gameContext.configDatabase, promised)
        .Done();
}

bool ModuleSelectorViewController::CanLevelUp(const GameContext& gameContext, const CarItem& car,
                                              CarPartIdentifier part) {
    if (!car.Owned() || car.IsPartMaxed(part) || !car.IsPartSubLevelMaxed(part)) return false;
    // A module's level may cost kits too: the badge promises no level that the kits held cannot pay.
    constexpr CurrencyType promised[] = {CurrencyType::Blueprint, CurrencyType::UpgradeKit};
    return PurchaseRules::CanUpgradeCarPart(car, part, gameContext.privateProfile->Record(),
                                            *gameContext.configDatabase, promised)
        .Done();
}

CarPartIdentifier ModuleSelectorViewController::GetPartFromTabsIndex(int index) {
    const auto modules = GetModulePartIdentifiers();
    if (index < 0 || static_cast<size_t>(index) >= modules.size())
        throw std::out_of_range("No module has tab " + std::to_string(index));
    return modules[static_cast<size_t>(index)];
}

// Undoes GetPartFromTabsIndex. A caller must expect the -1: GetModuleSelectorTabView casts it to
// size_t, where it becomes a huge index, and the vector's at() throws std::out_of_range.
int ModuleSelectorViewController::GetTabIndexFromPart(CarPartIdentifier part) {
    const auto modules = GetModulePartIdentifiers();
    const auto found = std::ranges::find(modules, part);
    return found == modules.end() ? -1 : static_cast<int>(found - modules.begin());
}

void ModuleSelectorViewController::RegisterViewEvents() {
    _subscriptions += _view->OnTabClicked.Subscribe([this](int index) { OnModuleSelected(index); });
    _subscriptions += _gameContext->OnResync.Subscribe([this] { Resync(); });
    SubscribeProfile();
}

void ModuleSelectorViewController::SubscribeProfile() {
    // Clearing first makes this callable again: after a resync the listener on the old profile
    // goes, and just one remains, on the new profile.
    _profileEvents.Clear();
    _profileEvents += _gameContext->privateProfile->OnModuleUpgraded.Subscribe([this] { SetupInternal(); });
}

void ModuleSelectorViewController::OnModuleSelected(int tabIndex) {
    if (!_car->Owned()) return;
    _gameContext->menuAudioPlayer->MainClickMinor();
    auto param = std::make_shared<ModuleUpgradeStateParam>();
    param->car = _car;
    param->part = GetPartFromTabsIndex(tabIndex);
    Navigator& navigator = *_uiContext.navigator;
    // From the car screen the module screen is pushed, which keeps the car screen below to go back
    // to. On the module screen itself GotoState is used, so switching tabs does not push once more
    // each time.
    if (navigator.CurrentState() == GameStateId::CarUpgrade) {
        navigator.PushState(GameStateId::ModuleUpgrade, std::move(param));
    } else {
        navigator.GotoState(GameStateId::ModuleUpgrade, std::move(param));
    }
}

void ModuleSelectorViewController::Resync() {
    // The reconnect replaced the profile, its car items and its events.
    if (auto car = _gameContext->privateProfile->FindCar(_car->GetUniqueId())) _car = std::move(car);
    // The car is swapped before this point, as the rebuild and the state param both read _car. If
    // the new profile lacks the car, the old item stays and is shown.
    SubscribeProfile();
    SetupInternal();
    UpdateCarUpgradeStateParam();
}

void ModuleSelectorViewController::UpdateCarUpgradeStateParam() {
    // Back from the module screen then shows the car as the new profile holds it.
    Navigator& navigator = *_uiContext.navigator;
    if (navigator.CurrentState() != GameStateId::ModuleUpgrade) return;
    auto below = std::make_shared<CarUpgradeStateParam>();
    below->car = _car;
    navigator.UpdateStateParam(below);
}

}  // namespace velkor
