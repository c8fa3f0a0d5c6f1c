#pragma once

#include <array>
#include <vector>

#include "data/cars/customization_type.h"
#include "engine/core/routine.h"
#include "screens/garage/customization_list_items.h"
#include "ui/framework/view.h"

namespace velkor {

class ScrollView;
class TabButtonView;

struct CustomizationViewModel {
    using CustomizationItemModel = velkor::CustomizationItemModel;

    std::vector<CustomizationItemModel> patterns, decals, paints;  ///< each led by its empty item
    CustomizationType selectedTab = CustomizationType::Paint;
    UniqueId selectedCustomizationId;
    bool showArrows = false;
};

/// The looks of one owned car, a tab for each kind, with one button that equips or buys the selection.
class CustomizationView final : public AView<CustomizationViewModel> {
public:
    static constexpr const char* unlockRequirementKey = "customization.require_car_lvl";

    struct CustomizationTab {
        Ref<TabButtonView> tabView;
        CustomizationType tabType = CustomizationType::Paint;
    };

    void Setup(const CustomizationViewModel& model) override;
    void SetupButton(const CustomizationItemModel& itemModel);
    void ChangeTab(CustomizationType selectedTab, UniqueId selectedCustomizationId);
    void ChangeSelectedCustomization(CustomizationType selectedTab, UniqueId selectedCustomizationId);
    void RefreshEquippedItem(CustomizationType selectedTab, UniqueId equippedCustomizationId);
    void ScrollToSelectedItem(CustomizationType type, UniqueId customizationId);

    void ButtonClicked() { OnButtonClicked(); }
    void LeftArrowClicked() { OnLeftArrowCLicked(); }
    void RightArrowClicked() { OnRightArrowCLicked(); }
    void TabClicked(CustomizationType type) { OnTabClicked(type); }
    void CustomizationClicked(UniqueId id) { OnCustomizationClicked(id); }
    const std::vector<Ref<CustomizationListItem>>& Items(CustomizationType type) const;

    Event<UniqueId> OnCustomizationClicked;
    Event<CustomizationType> OnTabClicked;
    Event<> OnButtonClicked, OnLeftArrowCLicked, OnRightArrowCLicked;

    Ref<UIRect> _scrollContent;
    Ref<ScrollView> _scrollRect;
    Ref<SceneObject> _buyButton, _equipButton, _equippedButton, _lockedButton, _leftArrow, _rightArrow;
    Ref<Label> _purchasePrice, _unlockRequirement;
    Ref<Picture> _currencyIcon;
    std::vector<CustomizationTab> _tabs;
    /// The heading before the paints of each kind, by `PaintType`.
    std::array<Ref<SceneObject>, 3> _paintSeparators;

private:
    std::vector<Ref<CustomizationListItem>>& ItemsOf(CustomizationType type);
    /// The heading of each kind that has paints, on the paint tab alone.
    void ShowSeparators(CustomizationType selectedTab);
    Routine ScrollLater(CustomizationType type, UniqueId customizationId);

    std::vector<Ref<CustomizationListItem>> _decals, _paints, _patterns;
    std::array<bool, 3> _separatorPlaced{};  ///< a kind without paints has no heading
    RoutineHandle _scroll;
};

void BuildCustomizationView(CustomizationView& view);

}  // namespace velkor
