/*
 * Shows the looks of one car as three lists that share a single scrolling row, of which the tab on
 * show has its items active. `Setup` rebuilds the items from a model, while `ChangeTab`,
 * `ChangeSelectedCustomization` and `RefreshEquippedItem` update the existing ones in place.
 * Clicks on items, tabs, arrows and the button leave as events, and the outcome comes back through
 * those methods. `BuildCustomizationView` binds the widgets that they use, so it has to run before
 * the first `Setup`.
 */
#include "screens/garage/customization_view.h"

#include "engine/canvas/controls/scroll_view.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "ui/theme/key_shortcut.h"
#include "ui/widgets/controls/tab_button_view.h"
#include "ui/widgets/scroll_to_center.h"

namespace velkor {
namespace {

using namespace theme;

// `T` is deduced from the build function, and the result is returned as the base type so that
// `add` in `Setup` can treat the three kinds alike.
template <class T>
CustomizationListItem& Make(UIRect& parent, void (*build)(T&)) {
    return Spawn(parent, build);
}

// Starts hidden; `ShowSeparators` reveals it once a paint of its kind has been placed.
Node Separator(std::string key, Ref<SceneObject>& field) {
    return Column(Gap::Tiny, Caption(std::move(key)).UpperCase().Tint(Colors::Muted).Wrapping(false),
                  Block(Colors::Raised).Size(4.0f, 120.0f))
        .Centered()
        .Into(field)
        .Hidden();
}

}  // namespace

std::vector<Ref<CustomizationListItem>>& CustomizationView::ItemsOf(CustomizationType type) {
    switch (type) {
        case CustomizationType::Pattern: return _patterns;
        case CustomizationType::Decal: return _decals;
        // Paint leaves the switch for the return below it, which also gives a result for a value
        // outside the enumeration.
        case CustomizationType::Paint: break;
    }
    return _paints;
}

const std::vector<Ref<CustomizationListItem>>& CustomizationView::Items(CustomizationType type) const {
    // Casting away const is harmless here, as `ItemsOf` just picks a member and changes nothing;
    // the caller gets it back as const.
    return const_cast<CustomizationView*>(this)->ItemsOf(type);
}

void CustomizationView::Setup(const CustomizationViewModel& model) {
    // The items of the previous car go, but the headings stay: they are built once and moved into
    // place for each car.
    for (auto* list : {&_decals, &_paints, &_patterns}) {
        for (const auto& item : *list) item->Owner().Destroy();
        list->clear();
    }
    const auto add = [&](CustomizationType type, CustomizationListItem& item,
                         const CustomizationItemModel& itemModel) {
        item.Setup(itemModel);
        item.OnItemClicked.Connect([this](UniqueId id) { CustomizationClicked(id); });
        // Only the tab on show offers its selection to the button.
        if (type == model.selectedTab && itemModel.id == model.selectedCustomizationId)
            SetupButton(itemModel);
        item.Owner().SetActive(type == model.selectedTab);
        ItemsOf(type).emplace_back(item);
    };
    _separatorPlaced = {};
    for (const CustomizationItemModel& itemModel : model.paints) {
        // The kind serves as an index, so the values of `PaintType` have to stay within 0 to 2,
        // the size of both separator arrays.
        const auto kind = static_cast<size_t>(itemModel.paintType);
        // The empty item comes before the headings. Its `paintType` says nothing about a real
        // paint, so it must not place one.
        if (!itemModel.id.IsEmpty() && !_separatorPlaced[kind]) {
            // Moves the heading to the end of the row, just before the paint that is spawned next.
            // Empty, metallic A, metallic B, matte C thus become empty, heading, A, B, heading, C.
            // Paints have to arrive grouped by kind, since a heading is placed once and a later
            // straggler would land under another one.
            _paintSeparators[kind]->SetSiblingIndex(_scrollContent->Owner().Children().size());
            _separatorPlaced[kind] = true;
        }
        add(CustomizationType::Paint,
            itemModel.id.IsEmpty() ? Make(*_scrollContent, BuildEmptyPaintListItem)
                                   : Make(*_scrollContent, BuildPaintListItem),
            itemModel);
    }
    for (const CustomizationItemModel& itemModel : model.patterns) {
        add(CustomizationType::Pattern,
            itemModel.id.IsEmpty() ? Make(*_scrollContent, BuildEmptyPatternListItem)
                                   : Make(*_scrollContent, BuildPatternListItem),
            itemModel);
    }
    for (const CustomizationItemModel& itemModel : model.decals) {
        add(CustomizationType::Decal,
            itemModel.id.IsEmpty() ? Make(*_scrollContent, BuildEmptyDecalListItem)
                                   : Make(*_scrollContent, BuildDecalListItem),
            itemModel);
    }
    // The previous car may have had paints of a kind that this one lacks.
    ShowSeparators(model.selectedTab);
    // The callback copies the type, because it runs long after the loop's `tab` reference has
    // gone.
    for (CustomizationTab& tab : _tabs) {
        tab.tabView->Setup(
            {tab.tabType == model.selectedTab, [this, type = tab.tabType] { TabClicked(type); }});
    }
    _leftArrow->SetActive(model.showArrows);
    _rightArrow->SetActive(model.showArrows);
    // Comes last, as the scroll looks for its target among the items added above.
    ScrollToSelectedItem(model.selectedTab, model.selectedCustomizationId);
}

// The four buttons share one place, and a lock outranks the other states. Unlocked, an item that
// is not owned shows Buy, an owned one Equip and an equipped one Equipped. This gives a single
// button as long as an equipped item is also marked as owned.
void CustomizationView::SetupButton(const CustomizationItemModel& itemModel) {
    _buyButton->SetActive(!itemModel.owned && !itemModel.locked);
    _equipButton->SetActive(itemModel.owned && !itemModel.equipped && !itemModel.locked);
    _equippedButton->SetActive(itemModel.equipped && !itemModel.locked);
    _lockedButton->SetActive(itemModel.locked);
    _unlockRequirement->SetText(LocalizedText(unlockRequirementKey, itemModel.requiredCarLevel));
    _purchasePrice->SetText(Utils::FormatNumber(itemModel.price));
    _currencyIcon->SetSprite(itemModel.currencyIcon);
}

// Keeps the items and switches which are active. Marks in the tab left behind stay as they are and
// are set anew when a later call selects that tab.
void CustomizationView::ChangeTab(CustomizationType selectedTab, UniqueId selectedCustomizationId) {
    for (CustomizationTab& tab : _tabs) {
        tab.tabView->Setup({tab.tabType == selectedTab, [this, type = tab.tabType] { TabClicked(type); }});
    }
    for (const auto type : {CustomizationType::Decal, CustomizationType::Pattern, CustomizationType::Paint}) {
        for (const auto& item : ItemsOf(type)) item->Owner().SetActive(type == selectedTab);
    }
    ShowSeparators(selectedTab);
    ChangeSelectedCustomization(selectedTab, selectedCustomizationId);
    ScrollToSelectedItem(selectedTab, selectedCustomizationId);
}

void CustomizationView::ShowSeparators(CustomizationType selectedTab) {
    for (size_t kind = 0; kind < _paintSeparators.size(); ++kind)
        _paintSeparators[kind]->SetActive(_separatorPlaced[kind] && selectedTab == CustomizationType::Paint);
}

// Expects an id from the given tab. If no item has it, the marks are cleared and the button keeps
// what it showed before.
void CustomizationView::ChangeSelectedCustomization(CustomizationType selectedTab,
                                                    UniqueId selectedCustomizationId) {
    for (const auto& item : ItemsOf(selectedTab)) {
        const bool selected = item->Id() == selectedCustomizationId;
        // The model is updated along with the mark, so that it still agrees when the button is
        // next set up from it.
        item->ItemModel().selected = selected;
        item->RefreshSelected(selected);
        if (selected) SetupButton(item->ItemModel());
    }
}

// Leaves at most one id equipped within the kind, so the item that was equipped before loses its
// check mark in the same pass.
void CustomizationView::RefreshEquippedItem(CustomizationType selectedTab, UniqueId equippedCustomizationId) {
    for (const auto& item : ItemsOf(selectedTab)) {
        const bool equipped = item->Id() == equippedCustomizationId;
        item->ItemModel().equipped = equipped;
        item->RefreshEquipped(equipped);
        if (!equipped) continue;
        // What is equipped counts as owned, so an item that was just bought also loses its price.
        // Both flags have to be set before `SetupButton` reads the model, or the button would
        // still offer to buy.
        item->ItemModel().owned = true;
        item->RefreshOwned(true);
        SetupButton(item->ItemModel());
    }
}

void CustomizationView::ScrollToSelectedItem(CustomizationType type, UniqueId customizationId) {
    // Drops a scroll that is still waiting, so that quick changes of tab or car do not end at an
    // outdated item.
    _scroll.Stop();
    _scroll = StartRoutine(ScrollLater(type, customizationId));
}

// Takes its arguments by value, because the caller's variables may be gone when the routine
// resumes.
Routine CustomizationView::ScrollLater(CustomizationType type, UniqueId customizationId) {
    // New items are laid out by then.
    co_await NextFrame();
    co_await NextFrame();
    // The item is looked up after the wait, not before, so a list rebuilt in between is read as it
    // now stands. An id that is not found leaves the scroll where it is.
    for (const auto& item : ItemsOf(type)) {
        if (item->Id() != customizationId) continue;
        ScrollToCenter(*_scrollRect, item->GetRect());
        break;
    }
}

void BuildCustomizationView(CustomizationView& view) {
    Node tabs = Row(Gap::None);
    for (const auto& [type, key, icon] :
         {std::tuple{CustomizationType::Paint, "customization.paints", "glyph/format_paint"},
          std::tuple{CustomizationType::Pattern, "customization.patterns", "glyph/texture"},
          std::tuple{CustomizationType::Decal, "customization.decals", "glyph/star"}}) {
        // The tab's type is copied into the callback, while the view is held by reference and has
        // to outlive it.
        tabs.Add(TabButton(key, icon).Width(280.0f).Do([&view, type](UIRect& rect) {
            view._tabs.push_back({Ref(*rect.Owner().GetComponent<TabButtonView>()), type});
        }));
    }
    Node list =
        Row(Gap::Small).AlignY(Align::Center).Padding(Gap::Small, Gap::Small).Into(view._scrollContent);
    for (const auto& [type, key] : {std::pair{PaintType::Metallic, "customization.metallic"},
                                    std::pair{PaintType::Matte, "customization.matte"},
                                    std::pair{PaintType::Glossy, "customization.glossy"}}) {
        // The headings enter the row before any item does; `Setup` later moves those it needs. The
        // cast gives the same index that `Setup` uses.
        list.Add(Separator(key, view._paintSeparators[static_cast<size_t>(type)]));
    }
    // Buy and Equip raise the same event, so its listener has to tell them apart by the state of
    // the selected item.
    const Node buy = StyledButton(ButtonKind::Primary, {Heading("customization.buy").Wrapping(false),
                                                        Icon({}, 40.0f).Into(view._currencyIcon),
                                                        Digits(TextSize::Heading).Into(view._purchasePrice)})
                         .Named("Buy")
                         .OnClick(view, &CustomizationView::ButtonClicked)
                         .Into(view._buyButton);
    const Node equip = AccentButton("customization.equip", "glyph/check_circle")
                           .OnClick(view, &CustomizationView::ButtonClicked)
                           .Into(view._equipButton);
    // Disabled and without a click handler: this one and the locked button just report a state.
    const Node equipped =
        SecondaryButton("customization.equipped", "glyph/check").Disabled().Into(view._equippedButton);
    const Node locked =
        StyledButton(ButtonKind::Secondary,
                     {Icon("glyph/lock", 40.0f), Heading().Wrapping(false).Into(view._unlockRequirement)})
            .Disabled()
            .Into(view._lockedButton);
    // `Layers` stacks the four buttons in one spot, and `SetupButton` decides which is seen.
    const Node panel =
        Panel(Gap::Small, Row(Gap::Medium, tabs, Spacer(), Layers(buy, equip, equipped, locked)),
              HorizontalScroll(list).Height(220.0f).Into(view._scrollRect))
            .At(Anchor::Bottom)
            .FillWidth();
    OverScene(view,
              IconButton("glyph/chevron_left")
                  .Named("PreviousCar")
                  .OnClick(view, &CustomizationView::LeftArrowClicked)
                  .At(Anchor::Left, {0.0f, 120.0f})
                  .Into(view._leftArrow),
              IconButton("glyph/chevron_right")
                  .Named("NextCar")
                  .OnClick(view, &CustomizationView::RightArrowClicked)
                  .At(Anchor::Right, {0.0f, 120.0f})
                  .Into(view._rightArrow),
              panel);
}

}  // namespace velkor
