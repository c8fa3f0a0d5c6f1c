/*
 * Builds the upgrade panel's widgets and fills them from the view model. The Build functions run
 * first: they lay out the nodes and store references in the view's fields, which the Setup methods
 * then use without checks. Widgets for all states exist from the start, and Setup switches them on
 * or off, so one panel serves any state and can be filled again. A press travels from a button to
 * the action buttons view and from there, through subscriptions renewed on each Setup, to the
 * events of the whole view.
 */
#include "screens/garage/module_upgrade_view.h"

#include <fmt/format.h>

#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "screens/garage/flash_feedback.h"
#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {
namespace {

using namespace theme;
using State = ModuleUpgradeViewState;

constexpr float PanelWidth = 760.0f;

// The icon starts without a sprite and the labels without text; Setup supplies them from the car.
void BuildCarSimplifiedInfoView(CarSimplifiedInfoView& view) {
    Compose(view, Row(Gap::Small, Icon({}, 40.0f).Into(view.classImg),
                      Body().Wrapping(false).Into(view.carNameLbl), Disc(Colors::Muted, Gap::Tiny),
                      Body().Wrapping(false).Tint(Colors::Muted).Into(view.levelLbl)));
}

void BuildModuleSublevelIndicatorView(ModuleSublevelIndicatorView& view) {
    // Setup picks between these two colours, so they must be set before it runs.
    view.maxLevelColor = Colors::SoftCurrency;
    view.upgradeColor = Colors::Accent;
    Node slots = Row(Gap::Small);
    for (size_t k = 0; k < ModuleSublevelIndicatorView::SUBLEVELS; ++k) {
        // Each slot holds a lit and an unlit block on top of each other, and Setup shows one of
        // them. The lit block is stored twice: in `on` to be switched, and in the image list to be
        // recoloured.
        slots.Add(Layers(Block(Colors::Accent).Leaning().Into(view.on[k]).Into(view.levelOnIndicatorImgs),
                         Block(Colors::Raised).Leaning().Into(view.off[k]))
                      .Size(120.0f, 20.0f));
    }
    // Grouped in one container so that the current value and its increment appear and vanish
    // together.
    const Node stats = Row(Gap::Small, Digits(TextSize::Body).Into(view.currentStatsLbl),
                           Digits(TextSize::Body).Tint(Colors::Good).Into(view.incrementStatsLbl))
                           .Into(view.statsContainer);
    Compose(view, Column(Gap::Tiny, slots, stats,
                         Block(Colors::Accent.WithAlpha(0.3f))
                             .FadingTo(Colors::Accent.WithAlpha(0.0f))
                             .Height(4.0f)
                             .Into(view.levelOnGradientImgs)));
}

void BuildModulePowerContainerView(ModulePowerContainerView& view) {
    // Makes one row of bolt, power and increment for a given state. Every call adds to the same
    // two label lists, so Setup can write the numbers without knowing which row is visible, while
    // `root` is what it switches.
    const auto power = [&view](Ref<SceneObject>& root, Color increment) {
        return Row(Gap::Small, Icon("glyph/bolt", 48.0f).Tint(Colors::SoftCurrency),
                   Digits(TextSize::Title).Into(view.powerLbls),
                   Digits(TextSize::Heading).Tint(increment).Into(view.incrementLbls))
            .Into(root);
    };
    // The four rows share one place, one for each state. The row for the top level has no
    // increment label, since no step follows it.
    Compose(view,
            Layers(power(view.tuneUpContainer, Colors::Good), power(view.levelUpContainer, Colors::Good),
                   power(view.tuneUpLimitedContainer, Colors::Muted),
                   Row(Gap::Small, Icon("glyph/bolt", 48.0f).Tint(Colors::SoftCurrency),
                       Digits(TextSize::Title).Into(view.powerLbls))
                       .Into(view.maxLevelContainer)));
}

// The bar takes the space that the level and the count leave over.
void BuildModuleBlueprintContatinerTipView(ModuleBlueprintContatinerTipView& view) {
    Compose(view, Row(Gap::Small, Icon("icons/blueprint", 40.0f), Body().Wrapping(false).Into(view.levelLbl),
                      ProgressBar(Colors::Accent, 16.0f).Grow().Into(view.slider),
                      Digits(TextSize::Body).Into(view.quantitytLbl)));
}

void BuildModuleTipsContainerView(ModuleTipsContainerView& view) {
    // Made apart from the column because the blueprint row is a view with a Setup of its own.
    const Node blueprints = Widget(BuildModuleBlueprintContatinerTipView).Into(view.blueprintContainer);
    Compose(
        view,
        Column(
            Gap::Tiny,
            Heading().Tint(Colors::SoftCurrency).Into(view.maxedLevelLbl).Into(view.maxedLevelLblContainer),
            Body().Into(view.maxedLevelTip).Into(view.maxedLevelTipContainer),
            Column(Gap::Tiny, Heading().Tint(Colors::Accent).Into(view.maxedTuneLbl),
                   Body().Into(view.maxedTuneTip))
                .Into(view.maxedTuneLblContainer),
            Caption()
                .Tint(Colors::Muted)
                .Into(view.getMoreBlueprintsTip)
                .Into(view.getMoreBlueprintsTipContainer),
            blueprints,
            Body().Tint(Colors::Muted).Into(view.moduleInfoTip).Into(view.moduleInfoTipContainer)));
}

// Puts the kit row above two buttons that share one place: buy the step, or go and get kits. Setup
// shows at most one of them.
void BuildModuleActionButtonsView(ModuleActionButtonsView& view) {
    const Node kit = Row(Gap::Medium, Widget(BuildSmallCarUpgradeKitView).Into(view.upgradeKitView),
                         Column(Gap::Tiny, Body().Wrapping(false).Into(view.upgradeKitNameLbl),
                                Digits(TextSize::Heading).Into(view.upgradeKitQuantityLbl)))
                         .Into(view.upgradeKitContainer);
    // The click goes to the view's Press method, which only raises an event; nothing is bought
    // here.
    const Node upgrade =
        StyledButton(ButtonKind::Primary,
                     {Heading().Wrapping(false).Into(view.upgradeTitleLbl), Icon("icons/coin", 40.0f),
                      Digits(TextSize::Heading).Into(view.currencyCostLbl)})
            .Named("Upgrade")
            .OnClick(view, &ModuleActionButtonsView::PressUpgradeButton)
            .Into(view.upgradeBtn);
    const Node getKits =
        StyledButton(ButtonKind::Accent,
                     {Icon("glyph/search", 40.0f), Heading().Wrapping(false).Into(view.getUpgradeKitLbl)})
            .Named("GetUpgradeKits")
            .OnClick(view, &ModuleActionButtonsView::PressGetUpgradeKitButton)
            .Into(view.getUpgradeKitsBtn);
    // The kit's name and the button each have the panel's width: side by side, a long name of a kit and a
    // long word on the button left neither room to read.
    Compose(view, Column(Gap::Small, kit, Layers(upgrade, getKits).AlignSelf(Align::End)).FillWidth());
}

}  // namespace

void CarSimplifiedInfoView::Setup(const CarSimplifiedInfoViewModel& model) {
    carNameLbl->SetText(model.carName);
    // Levels are counted from 0 in the model and from 1 on the screen, so 4 is shown as 5.
    levelLbl->SetText(LocalizedText("car_info.level", model.level + 1));
    classImg->SetSprite(model.classSprite);
}

void ModuleSublevelIndicatorView::Setup(const ModuleSublevelIndicatorViewModel& model) {
    for (int k = 0; k < SUBLEVELS; ++k) {
        // Slots fill from the left: with `subLevel` 2, slots 0 and 1 are lit and slot 2 is not.
        // The opposite test on the next line means that exactly one block of each pair is active.
        // The cast is there because the array takes an unsigned index.
        on[static_cast<size_t>(k)]->SetActive(k < model.subLevel);
        off[static_cast<size_t>(k)]->SetActive(k >= model.subLevel);
    }
    // The numbers belong to a tune-up only; in the other states the labels are still written, but
    // stay hidden.
    statsContainer->SetActive(model.state == State::TuneUp);
    currentStatsLbl->SetText(fmt::format("{}", model.moduleCurrentUIStats));
    incrementStatsLbl->SetText(LocalizedText("module_upgrade.power_increment", model.moduleIncrementUIStats));
    // Unlit blocks are recoloured as well, so the colour is right for whichever of them a later
    // Setup turns on.
    for (const auto& image : levelOnIndicatorImgs)
        image->SetColor(model.state == State::MaxedOut ? maxLevelColor : upgradeColor);
    for (const auto& gradient : levelOnGradientImgs) gradient->SetActive(model.state != State::MaxedOut);
}

void ModulePowerContainerView::Setup(const ModulePowerContainerViewModel& model) {
    // Each row is tied to a single state, so these four lines leave exactly one row active.
    tuneUpContainer->SetActive(model.state == State::TuneUp);
    levelUpContainer->SetActive(model.state == State::LevelUp);
    maxLevelContainer->SetActive(model.state == State::MaxedOut);
    tuneUpLimitedContainer->SetActive(model.state == State::TuneUpLimited);
    // All rows get the same number, including the three that are hidden.
    for (const auto& label : powerLbls) label->SetText(Utils::FormatNumber(model.powerValue));
    for (const auto& label : incrementLbls)
        label->SetText(LocalizedText("module_upgrade.power_increment", model.powerIncrement));
}

// Shows the tips that fit the state: the maxed-out pair, the tune limit with the call for
// blueprints, or the module's description while a step can be bought. Every text is set whatever
// the state, so switching depends on the containers alone.
void ModuleTipsContainerView::Setup(const ModuleTipsContainerViewModel& model) {
    maxedLevelLblContainer->SetActive(model.state == State::MaxedOut);
    maxedLevelTipContainer->SetActive(model.state == State::MaxedOut);
    maxedTuneLblContainer->SetActive(model.state == State::TuneUpLimited);
    getMoreBlueprintsTipContainer->SetActive(model.state == State::TuneUpLimited);
    moduleInfoTipContainer->SetActive(model.state == State::TuneUp || model.state == State::LevelUp);
    maxedLevelLbl->SetText(model.moduleMaxedOutLbl);
    maxedLevelTip->SetText(model.moduleMaxedOutTip);
    maxedTuneLbl->SetText(model.maxedTuneLevelLbl);
    maxedTuneTip->SetText(model.maxedTuneLevelTip);
    getMoreBlueprintsTip->SetText(model.getMoreBlueprintsTip);
    moduleInfoTip->SetText(model.moduleInfoTip);

    // Blueprints matter only where the car's own level holds the module back.
    blueprintContainer->SetVisible(model.state == State::TuneUpLimited);
    blueprintContainer->Setup(model.blueprintModel);
}

void ModuleBlueprintContatinerTipView::Setup(const ModuleBlueprintContatinerTipViewModel& model) {
    quantitytLbl->SetText(LocalizedText("module_upgrade.quantity", model.owned, model.necessary));
    levelLbl->SetText(LocalizedText("module_upgrade.level_acronym", model.carLevel + 1));
    // The test avoids dividing by zero, as a car at its top level arrives with 0 of 0. The casts
    // keep the fraction: 3 of 8 gives 0.375, where whole numbers would give 0.
    slider->SetValue(
        model.necessary != 0 ? static_cast<float>(model.owned) / static_cast<float>(model.necessary) : 0.0f);
}

// Decides between the two buttons. In a state with a step for sale, 2 kits of 5 shows the button
// for getting kits and 5 of 5 the one for buying; a step without kits, -1 of -1, counts as not
// short and can be bought at once. TuneUpLimited and MaxedOut hide both buttons and the kit row.
void ModuleActionButtonsView::Setup(const ModuleActionButtonsViewModel& model) {
    // A level-up step that takes kits counts them and sends a player short of them for more, as a tune-up.
    const bool buyable = model.state == State::TuneUp || model.state == State::LevelUp;
    const bool shortOfKits = model.ShortOfKits();
    upgradeBtn->SetActive(buyable && !shortOfKits);
    getUpgradeKitsBtn->SetActive(buyable && shortOfKits);
    // A step that takes no kit has none to count.
    upgradeKitContainer->SetActive(buyable && model.upgradeKitsNecessary >= 0);
    SetUpgradeKit(model);
    SetUpgradeButton(model);
    SetGetUpgradeKitButtton();
}

// Runs in every state, so the row may be filled while its container is hidden.
void ModuleActionButtonsView::SetUpgradeKit(const ModuleActionButtonsViewModel& model) {
    upgradeKitNameLbl->SetText(model.upgradeKitName);
    upgradeKitQuantityLbl->SetText(
        LocalizedText("module_upgrade.quantity", model.upgradeKitsOwned, model.upgradeKitsNecessary));
    upgradeKitView->Setup(model.upgradeKitViewModel);
}

// TuneUpLimited shares the level-up title, though its button is not shown; only MaxedOut clears
// the text.
void ModuleActionButtonsView::SetUpgradeButton(const ModuleActionButtonsViewModel& model) {
    upgradeTitleLbl->SetText(model.state == State::TuneUp     ? LocalizedText("module_upgrade.stage_up")
                             : model.state == State::MaxedOut ? std::string()
                                                              : LocalizedText("module_upgrade.level_up"));
    currencyCostLbl->SetText(Utils::FormatNumber(model.currencyCost));
}

// The text depends on no model, but is set here with the rest, so each Setup looks it up again.
void ModuleActionButtonsView::SetGetUpgradeKitButtton() {
    getUpgradeKitLbl->SetText(LocalizedText("module_upgrade.get_upgrade_kit"));
}

// Passes each section its own part of the model, then renews the link to the buttons. It can be
// called again whenever the model changes, provided the view has been built.
void ModuleUpgradeView::Setup(const ModuleUpgradeViewModel& model) {
    SetupCommonViewGroup(model);
    carInfoView->Setup(model.carSimplifiedInfoModel);
    subLevelView->Setup(model.subLevelModel);
    powerView->Setup(model.powerModel);
    tipsView->Setup(model.tipsModel);
    actionButtonsView->Setup(model.actionButtonsModel);
    // Drops the links of an earlier Setup first. Without this, a second Setup would make one press
    // raise the view's event twice, and so ask for two purchases.
    forwarded.Clear();
    forwarded += actionButtonsView->OnUpgradePressed.Subscribe([this] { UpgradeButtonPressed(); });
    forwarded += actionButtonsView->OnGetUpgradeKitPressed.Subscribe([this] { UpgradeKitPressed(); });
}

void ModuleUpgradeView::SetupCommonViewGroup(const ModuleUpgradeViewModel& model) {
    moduleNameLbl->SetText(model.moduleName);
    // Level and stage are both counted from 0 in the model, so each is shown one higher.
    moduleLevelLbl->SetText(
        LocalizedText("module_upgrade.level_acronym_different_sizes", model.moduleLevel + 1));
    moduleStageLbl->SetText(
        LocalizedText("module_upgrade.stage_acronym_different_sizes", model.moduleSubLevel + 1));
    moduleImg->SetSprite(model.moduleSprite);
    // White is set explicitly so that the level-up tint does not linger after the step has been
    // bought.
    moduleImg->SetColor(model.state == State::LevelUp ? moduleLevelUpColor : Color::White);
    // "Level up ready" only where the press levels up: a level-up that is short of its kits says "get kits".
    levelUpTip->SetActive(model.state == State::LevelUp && !model.actionButtonsModel.ShortOfKits());
}

void ModuleUpgradeView::FlashFeedback() {
    flashFeedback->Play();
}

// Assembles the header and the four sections into one panel at the bottom left. It must run before
// `Setup`, which uses the references stored here. The close button's callback holds the view by
// reference, so the view has to outlive the button.
void BuildModuleUpgradeView(ModuleUpgradeView& view) {
    view.moduleLevelUpColor = Colors::Good;
    const Node header =
        ClosingRow(Gap::Small,
                   Row(Gap::Medium, Disc(Colors::Raised, 136.0f).Add(Icon({}, 104.0f).Into(view.moduleImg)),
                       Column(Gap::Tiny, Title().Wrapping(false).Into(view.moduleNameLbl),
                              Row(Gap::Medium, Heading().Into(view.moduleLevelLbl),
                                  Heading().Tint(Colors::Accent).Into(view.moduleStageLbl),
                                  Badge("module_upgrade.level_up_tip", Colors::Good).Into(view.levelUpTip)),
                              Widget(BuildCarSimplifiedInfoView).Into(view.carInfoView))),
                   [&view] { view.ClosePressed(); });
    const Node panel = Panel(Gap::Medium, header, Widget(BuildModulePowerContainerView).Into(view.powerView),
                             Widget(BuildModuleSublevelIndicatorView).Into(view.subLevelView),
                             Widget(BuildModuleTipsContainerView).Into(view.tipsView),
                             Widget(BuildModuleActionButtonsView).Into(view.actionButtonsView))
                           .Width(PanelWidth)
                           .Into(view.moduleViewRect)
                           .At(Anchor::BottomLeft);
    // The flash is a sibling of the panel rather than part of it, so the panel's layout does not
    // include it.
    OverScene(view, Widget(BuildFlashFeedback).Into(view.flashFeedback), panel);
}

}  // namespace velkor
