#pragma once

#include <memory>
#include <string>

#include "screens/garage/module_selector_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class GameContext;

class IModuleSelectorViewController {
public:
    virtual ~IModuleSelectorViewController() = default;

    virtual void Setup(GameContext& gameContext, std::string viewTitle, std::shared_ptr<const CarItem> car,
                       CarPartIdentifier selected) = 0;
};

/// The module tabs: a tab of an owned car opens that module's screen.
class ModuleSelectorViewController final : public AViewController<ModuleSelectorView>,
                                           public IModuleSelectorViewController {
public:
    explicit ModuleSelectorViewController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, std::string viewTitle, std::shared_ptr<const CarItem> car,
               CarPartIdentifier selected) override;

    static std::vector<ModuleSelectorTabViewModel> GenerateTabsData(const GameContext& gameContext,
                                                                    const CarItem& car,
                                                                    CarPartIdentifier selected);
    /// With the upgrade kits held, below the top of the level; soft currency and the car level are not asked.
    static bool CanTuneUp(const GameContext& gameContext, const CarItem& car, CarPartIdentifier part);
    /// At the top of the level, with the blueprints of the next held.
    static bool CanLevelUp(const GameContext& gameContext, const CarItem& car, CarPartIdentifier part);
    static CarPartIdentifier GetPartFromTabsIndex(int index);
    /// -1 for the master part, which has no tab.
    static int GetTabIndexFromPart(CarPartIdentifier part);

    ModuleSelectorTabView& GetModuleSelectorTabView(CarPartIdentifier part) const {
        return _view->GetModuleSelectorTabView(GetTabIndexFromPart(part));
    }
    UIRect& GetTabViewRoot() const { return _view->GetTabViewRoot(); }

private:
    void RegisterViewEvents() override;
    void UnregisterViewEvents() override { _profileEvents.Clear(); }
    void SubscribeProfile();
    void SetupInternal();
    void OnModuleSelected(int tabIndex);
    void Resync();
    void UpdateCarUpgradeStateParam();

    std::shared_ptr<const CarItem> _car;
    CarPartIdentifier _part = CarPartIdentifier::master;
    GameContext* _gameContext = nullptr;
    std::string _viewTitle;
    Subscriptions _profileEvents;  ///< of the profile, which a reconnect replaces
};

}  // namespace velkor
