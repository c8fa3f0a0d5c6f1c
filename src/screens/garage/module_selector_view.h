#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"

namespace velkor {

/// Puts a module's picture where it sits best for that module, as its template places it for each.
class UpgradeKitImagePlacement final : public UIComponent {
public:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, position, size{72.0f, 72.0f};
    };
    /// Where the picture goes for each part, as the template places it.
    using PartIdentifierRectTransformDictionary = OrderedMap<CarPartIdentifier, Placement>;

    void SetSprite(std::string_view sprite) { moduleImg->SetSprite(sprite); }
    /// Throws std::out_of_range for a part without a placement.
    void CopyModuleImgRectTransformData(CarPartIdentifier part);

    Ref<Picture> moduleImg;
    PartIdentifierRectTransformDictionary moduleImgPlacement;
};

struct ModuleSelectorTabViewModel {
    CarPartIdentifier partIdentifier = CarPartIdentifier::engine;
    float UIStatValue = 0.0f;  ///< the part's power now
    std::string UIStatName;
    int subLevel = 0;  ///< 0 to 3
    std::string moduleImage;
    bool canTuneUp = false;
    bool canLevelUp = false;
    bool selected = false;
    bool maxed = false;
};

struct ModuleSelectorViewModel {
    std::string title;
    std::vector<ModuleSelectorTabViewModel> tabsData;  ///< in the order of `GetModulePartIdentifiers()`
};

/// One module of the car: its power, its stage within the level, and what can be bought for it.
class ModuleSelectorTabView final : public UIComponent {
public:
    static constexpr int SUBLEVELS = 3;

    struct Slot {
        Ref<SceneObject> on, off;
    };

    void Setup(const ModuleSelectorTabViewModel& model);
    /// Lights the slots from the last one back.
    void SetupActiveLevels(int subLevel);
    UIRect& GetUnselectedBg() const { return UIRect::Of(*bgUnselectedImg); }

    Ref<Label> statValue, statName;
    std::array<Slot, SUBLEVELS> subLevelSlots;
    Ref<SceneObject> canTuneUpIndicator, canLevelUpIndicator, bgSelectedImg, bgUnselectedImg,
        gradientUnselectedImg, maxLabelContainer;
    Ref<Button> Button;
    Ref<UpgradeKitImagePlacement> upgradeKitPlacement;
    Subscription clicked;  ///< the one listener of the button
};

/// The five modules of a car, one tab each, beside the car screen and the module screen.
class ModuleSelectorView final : public AView<ModuleSelectorViewModel> {
public:
    void Setup(const ModuleSelectorViewModel& model) override;
    void Present(bool wasOnScreen) override;
    void TabClicked(int index) { OnTabClicked(index); }
    ModuleSelectorTabView& GetModuleSelectorTabView(int index) const {
        return *_tabViews.at(static_cast<size_t>(index));
    }
    /// Around every tab, for the first-time steps.
    UIRect& GetTabViewRoot() const { return *_tabViewsRoot; }

    Event<int> OnTabClicked;
    Ref<Label> _titleLabel;
    Ref<UIRect> _tabViewsRoot;
    std::vector<Ref<ModuleSelectorTabView>> _tabViews;
};

void BuildModuleSelectorView(ModuleSelectorView& view);

}  // namespace velkor
