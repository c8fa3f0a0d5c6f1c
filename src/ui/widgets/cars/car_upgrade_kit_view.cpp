#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {

void CarUpgradeKitView::Setup(const UpgradeKitSprites& kit) {
    rarityBg->SetSprite(kit.raritySprite);
    moduleIcon->SetSprite(kit.moduleIcon);
    carCategoryIcon->SetSprite(kit.categoryIcon);
}

void BuildCarUpgradeKitView(CarUpgradeKitView& view) {
    using namespace theme;
    constexpr float Side = 160.0f;
    Compose(view, Area(Icon({}, Side).At(Anchor::Center).Into(view.rarityBg),
                       Icon({}, 108.0f).At(Anchor::Center).Into(view.moduleIcon),
                       Disc(Colors::Ink, 56.0f)
                           .Add(Icon({}, 40.0f).Into(view.carCategoryIcon))
                           .At(Anchor::BottomRight, {Gap::Tiny, -Gap::Tiny}))
                      .Size(Side));
}

}  // namespace velkor
