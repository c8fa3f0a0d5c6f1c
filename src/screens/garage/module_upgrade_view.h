/*
 * Declares the views of the upgrade screen: one root view and the sections it is made of. Each
 * section has a Setup that takes its own part of the model, and the root's Setup calls them in
 * turn. Their fields are public because free Build functions fill them, and they must be filled
 * before any Setup or rect getter runs. Presses go the other way, as events from the action
 * buttons to the root.
 */
#pragma once

#include <array>
#include <vector>

#include "screens/garage/module_upgrade_model.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"

namespace velkor {

// Declared only, since this header does no more than hold references to them.
class CarUpgradeKitView;
class FlashFeedback;

class CarSimplifiedInfoView final : public UIComponent {
public:
    void Setup(const CarSimplifiedInfoViewModel& model);

    Ref<Label> carNameLbl, levelLbl;
    Ref<Picture> classImg;
};

/// The module's three stages within its level, filled from the first, and what the next one adds.
class ModuleSublevelIndicatorView final : public UIComponent {
public:
    // Sizes the arrays below and bounds the loops that build and fill them, so the three stay in
    // step.
    static constexpr int SUBLEVELS = 3;

    void Setup(const ModuleSublevelIndicatorViewModel& model);

    // Slot k is the pair `on[k]` and `off[k]`, of which one is active at a time.
    std::array<Ref<SceneObject>, SUBLEVELS> on, off;
    // The same blocks as in `on`, held as graphics so that they can be coloured.
    std::vector<Ref<Graphic>> levelOnIndicatorImgs;
    std::vector<Ref<SceneObject>> levelOnGradientImgs;
    Ref<SceneObject> statsContainer;
    Ref<Label> currentStatsLbl, incrementStatsLbl;
    Color maxLevelColor, upgradeColor;
};

class ModulePowerContainerView final : public UIComponent {
public:
    void Setup(const ModulePowerContainerViewModel& model);

    Ref<SceneObject> tuneUpContainer, levelUpContainer, maxLevelContainer, tuneUpLimitedContainer;
    // Not matched by index: there are four power labels but three increments, as the row for the
    // top level has none.
    std::vector<Ref<Label>> powerLbls, incrementLbls;
};

/// How many of the blueprints that the car's next level asks for are owned.
class ModuleBlueprintContatinerTipView final : public UIComponent {
public:
    void Setup(const ModuleBlueprintContatinerTipViewModel& model);

    Ref<Label> levelLbl, quantitytLbl;
    Ref<Slider> slider;
};

class ModuleTipsContainerView final : public UIComponent {
public:
    void Setup(const ModuleTipsContainerViewModel& model);

    // Containers are switched by state and labels carry the text. For a single-label tip both
    // refer to the same node.
    Ref<SceneObject> maxedLevelLblContainer, maxedLevelTipContainer, maxedTuneLblContainer,
        getMoreBlueprintsTipContainer, moduleInfoTipContainer;
    Ref<ModuleBlueprintContatinerTipView> blueprintContainer;
    Ref<Label> maxedLevelLbl, maxedLevelTip, maxedTuneLbl, maxedTuneTip, getMoreBlueprintsTip, moduleInfoTip;
};

class ModuleActionButtonsView final : public UIComponent {
public:
    void Setup(const ModuleActionButtonsViewModel& model);
    void PressUpgradeButton() { OnUpgradePressed(); }
    void PressGetUpgradeKitButton() { OnGetUpgradeKitPressed(); }
    // Reads the button's rect whether or not the button is showing, but the button must have been
    // built.
    UIRect& GetUpgradeButtonRect() const { return UIRect::Of(*upgradeBtn); }

    // Raised by the two Press methods and picked up by the root view.
    Event<> OnGetUpgradeKitPressed, OnUpgradePressed;
    Ref<SceneObject> upgradeBtn, getUpgradeKitsBtn, upgradeKitContainer;
    Ref<Label> upgradeKitNameLbl, upgradeKitQuantityLbl, upgradeTitleLbl, currencyCostLbl, getUpgradeKitLbl;
    Ref<CarUpgradeKitView> upgradeKitView;

private:
    void SetUpgradeKit(const ModuleActionButtonsViewModel& model);
    void SetUpgradeButton(const ModuleActionButtonsViewModel& model);
    void SetGetUpgradeKitButtton();
};

/// One module of one owned car, and its next step for sale.
class ModuleUpgradeView final : public AView<ModuleUpgradeViewModel> {
public:
    void Setup(const ModuleUpgradeViewModel& model) override;
    void ClosePressed() { OnClosePressed(); }
    void UpgradeKitPressed() { OnGetUpgradeKitPressed(); }
    void UpgradeButtonPressed() { OnUpgradePressed(); }
    void FlashFeedback();
    UIRect& GetModuleViewRect() const { return *moduleViewRect; }
    UIRect& GetUpgradeButtonRect() const { return actionButtonsView->GetUpgradeButtonRect(); }

    // What a controller listens to; it need not know which section a press came from.
    Event<> OnClosePressed, OnGetUpgradeKitPressed, OnUpgradePressed;
    Ref<Label> moduleNameLbl, moduleLevelLbl, moduleStageLbl;
    Ref<SceneObject> levelUpTip;
    Ref<Picture> moduleImg;
    Color moduleLevelUpColor;
    // The namespace is needed because inside this class the bare name means the method above.
    Ref<velkor::FlashFeedback> flashFeedback;
    Ref<CarSimplifiedInfoView> carInfoView;
    Ref<ModuleSublevelIndicatorView> subLevelView;
    Ref<ModulePowerContainerView> powerView;
    Ref<ModuleTipsContainerView> tipsView;
    Ref<ModuleActionButtonsView> actionButtonsView;
    Ref<UIRect> moduleViewRect;
    Subscriptions forwarded;  ///< the action buttons' events, raised again as the view's own

private:
    /// The module's own name, level, stage and picture.
    void SetupCommonViewGroup(const ModuleUpgradeViewModel& model);
};

// Call once on a new view, before its first Setup.
void BuildModuleUpgradeView(ModuleUpgradeView& view);

}  // namespace velkor
