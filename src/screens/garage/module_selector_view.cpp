/*
 * Builds the column of module tabs and fills it from a view model. The builder makes one tab for
 * each module and records it in _tabViews, and Setup later pairs models with tabs by position, so
 * it needs the builder to have run. A tab's parts are created once: Setup then rewrites texts and
 * pictures and switches layers and badges on or off. A press leaves the view as a tab index
 * through OnTabClicked.
 */
#include "screens/garage/module_selector_view.h"

#include <ranges>
#include <stdexcept>

#include <fmt/format.h>

namespace velkor {
namespace {

using namespace theme;

constexpr float TabWidth = 330.0f;
constexpr float TabHeight = 92.0f;
// Sets the space kept for the picture and its size when built. The picture's own size is later
// replaced by that of its placement, so changing this value alone does not resize what a filled
// tab shows.
constexpr float ImageSide = 56.0f;

/// The tab lights its stages from its last slot backwards, so the last slot stands at the left: the first
/// stage lights the first pip that a reader meets, as on the module's panel.
Node SubLevels(ModuleSelectorTabView& tab) {
    Node slots = Row(Gap::Tiny);
    for (auto& slot : tab.subLevelSlots | std::views::reverse) {
        // The lit and the dark pip share one place and size, and SetupActiveLevels shows exactly
        // one of them, so a change of stage does not shift the row.
        slots.Add(Layers(Block(Colors::Accent).Leaning().Size(16.0f, 10.0f).Into(slot.on),
                         Block(Colors::Ink).Leaning().Size(16.0f, 10.0f).Into(slot.off)));
    }
    return slots;
}

// The tab's upgradeKitPlacement must already be set, because the picture is bound into it here.
void BuildModuleSelectorTabView(ModuleSelectorTabView& tab) {
    const Node image = Area(Artwork({}, {ImageSide, ImageSide}).Into(tab.upgradeKitPlacement->moduleImg))
                           .Size(ImageSide + Gap::Small, ImageSide + Gap::Small);
    // The badges follow the value in its line, so that no word of any language covers a digit.
    const Node valueLine =
        Row(Gap::Small, Digits(TextSize::Body).Into(tab.statValue),
            Badge("module_selector.tune_up", Colors::Accent).Into(tab.canTuneUpIndicator),
            Badge("module_selector.level_up", Colors::Good).Into(tab.canLevelUpIndicator),
            Badge("module_selector.max", Colors::SoftCurrency).Into(tab.maxLabelContainer));
    // Of the three backgrounds, Setup shows either the selected one or the two unselected ones
    // together.
    Compose(tab, Layers(Block(Colors::Panel).Leaning().Into(tab.bgUnselectedImg),
                        Block(Colors::Raised.WithAlpha(0.0f))
                            .FadingTo(Colors::Raised)
                            .Leaning()
                            .Into(tab.gradientUnselectedImg),
                        Block(Colors::Raised).Leaning().Outlined(Colors::Accent).Into(tab.bgSelectedImg),
                        Row(Gap::Small, image,
                            Column(Gap::None, valueLine,
                                   Caption().Wrapping(false).Tint(Colors::Muted).Into(tab.statName),
                                   SubLevels(tab))
                                .Grow())
                            .Padding(Gap::Medium, 0.0f))
                     .Size(TabWidth, TabHeight)
                     .Clickable()
                     .Into(tab.Button));
}

}  // namespace

// The builder enters a placement for each module, so the throw means a part outside that list,
// such as master. It comes before the picture's rect is touched.
void UpgradeKitImagePlacement::CopyModuleImgRectTransformData(CarPartIdentifier part) {
    const auto found = moduleImgPlacement.find(part);
    if (found == moduleImgPlacement.end()) throw std::out_of_range("no placement for the module");
    const Placement& placement = found->second;
    UIRect& rect = moduleImg->GetRect();
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPosition(placement.position);
    rect.SetSize(placement.size);
}

// With subLevel 1, slot 2 gives i = 0 and is lit, while slots 1 and 0 give i = 1 and 2 and stay
// dark. A subLevel of 0 lights none and 3 lights them all.
void ModuleSelectorTabView::SetupActiveLevels(int subLevel) {
    for (int k = 0; k < SUBLEVELS; ++k) {
        const int i = SUBLEVELS - 1 - k;
        subLevelSlots[static_cast<size_t>(k)].on->SetActive(i < subLevel);
        subLevelSlots[static_cast<size_t>(k)].off->SetActive(i >= subLevel);
    }
}

void ModuleSelectorTabView::Setup(const ModuleSelectorTabViewModel& model) {
    SetupActiveLevels(model.subLevel);
    statValue->SetText(fmt::format("{}", model.UIStatValue));
    statName->SetText(model.UIStatName);
    upgradeKitPlacement->SetSprite(model.moduleImage);
    upgradeKitPlacement->CopyModuleImgRectTransformData(model.partIdentifier);
    // The selected tab hides both upgrade badges, whatever the model allows, but keeps its max
    // label.
    canTuneUpIndicator->SetActive(!model.selected && model.canTuneUp);
    canLevelUpIndicator->SetActive(!model.selected && model.canLevelUp);
    bgSelectedImg->SetActive(model.selected);
    bgUnselectedImg->SetActive(!model.selected);
    gradientUnselectedImg->SetActive(!model.selected);
    maxLabelContainer->SetActive(model.maxed);
}

void ModuleSelectorView::Setup(const ModuleSelectorViewModel& model) {
    _titleLabel->SetText(model.title);
    // The loop runs over the tabs but also indexes tabsData, so a shorter model would be read past
    // its end without this check.
    if (_tabViews.size() != model.tabsData.size())
        throw std::logic_error(
            "ModuleSelectorViewModel::TabsData should have same length as ModuleSelectorView::_tabViews");
    for (size_t i = 0; i < _tabViews.size(); ++i) {
        ModuleSelectorTabView& tab = *_tabViews[i];
        tab.Setup(model.tabsData[i]);
        // Setup runs again on each refresh. Assigning to the tab's single subscription replaces
        // the earlier listener, where adding one would report a press several times. The index is
        // captured by value, since the loop variable is gone by the time of a press.
        tab.clicked = tab.Button->Clicked.Subscribe([this, i] { TabClicked(static_cast<int>(i)); });
    }
}

void ModuleSelectorView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    _tabViewsRoot->RebuildLayout();
}

void BuildModuleSelectorView(ModuleSelectorView& view) {
    Node tabs = Column(Gap::Tiny).Into(view._tabViewsRoot);
    for (size_t i = 0; i < GetModulePartIdentifiers().size(); ++i) {
        tabs.Add(Node("Tab").Do([&view](UIRect& rect) {
            auto& tab = rect.Owner().AddComponent<ModuleSelectorTabView>();
            tab.upgradeKitPlacement = rect.Owner().AddComponent<UpgradeKitImagePlacement>();
            // Each tab gets an entry for every module, not just its own, so a tab can be given any
            // of them. The empty braces mean the defaults: centred anchors and a size of 72 by 72.
            for (CarPartIdentifier part : GetModulePartIdentifiers())
                tab.upgradeKitPlacement->moduleImgPlacement[part] = {};
            BuildModuleSelectorTabView(tab);
            view._tabViews.emplace_back(tab);
        }));
    }
    OverScene(view, Column(Gap::Small, Heading().Wrapping(false).Into(view._titleLabel), tabs)
                        .AlignX(Align::End)
                        .At(Anchor::TopRight, {0.0f, -TopBarRoom}));
}

}  // namespace velkor
