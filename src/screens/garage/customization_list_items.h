#pragma once

#include <string>

#include "data/cars/customization_data.h"
#include "foundation/unique_id.h"
#include "ui/theme/theme.h"

namespace velkor {

class GradientEffect;

/// One look that a car allows, as its list shows it. The empty id stands for none.
struct CustomizationItemModel {
    UniqueId id;
    Color rarityColor;
    std::string icon;  ///< of a pattern or decal
    Color color;       ///< of a decal or paint
    int price = 0;
    std::string currencyIcon;
    bool owned = false;
    bool equipped = false;
    bool locked = false;
    int requiredCarLevel = 0;  ///< as the player counts, from 1
    bool selected = false;
    PaintType paintType = PaintType::Metallic;
    Color gradientLeftColor, gradientRightColor;
    Rarity rarity = Rarity::Common;
};

class CustomizationListItem : public UIComponent {
public:
    static constexpr const char* unlockRequirementLocalizationKey = "customization.require_car_lvl_short";

    virtual void Setup(const CustomizationItemModel& itemModel);
    void ClickItem() { OnItemClicked(_itemModel.id); }
    void RefreshSelected(bool selected) { this->selected->SetActive(selected); }
    void RefreshEquipped(bool equipped) { this->equipped->SetActive(equipped); }
    void RefreshOwned(bool owned);
    UniqueId Id() const { return _itemModel.id; }
    CustomizationItemModel& ItemModel() { return _itemModel; }

    Event<UniqueId> OnItemClicked;
    Ref<Label> currencyAmount, unlockRequirement;
    Ref<Picture> currencyIcon;
    Ref<SceneObject> pricePanel, equipped, selected, locked, owned;
    Ref<Graphic> rarity;

private:
    CustomizationItemModel _itemModel;
};

class PatternListItem final : public CustomizationListItem {
public:
    void Setup(const CustomizationItemModel& itemModel) override;

    Ref<Picture> icon;
};

class DecalListItem final : public CustomizationListItem {
public:
    void Setup(const CustomizationItemModel& itemModel) override;

    Ref<Picture> icon;
};

/// A swatch of a paint in its gradient, under the sheen of its kind.
class PaintListItem final : public CustomizationListItem {
public:
    void Setup(const CustomizationItemModel& itemModel) override;

    Ref<Graphic> swatch;
    Ref<Picture> overlay;
    OrderedMap<PaintType, std::string> paintSprites;
};

void BuildPatternListItem(PatternListItem& item);
void BuildDecalListItem(DecalListItem& item);
void BuildPaintListItem(PaintListItem& item);
/// The empty item of each kind, which takes a look off the car.
void BuildEmptyPatternListItem(PatternListItem& item);
void BuildEmptyDecalListItem(DecalListItem& item);
void BuildEmptyPaintListItem(PaintListItem& item);

}  // namespace velkor
