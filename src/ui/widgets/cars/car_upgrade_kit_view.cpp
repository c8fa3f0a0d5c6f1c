/*
 * Shows an upgrade kit as three pictures. A build function creates them and points the view's
 * fields at them, so it has to run before `Setup`, which only changes their sprites.
 */
#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {

void CarUpgradeKitView::Setup(const CarUpgradeKitViewModel& kit) {
    rarityBg->SetSprite(kit.rarityBgColor);
    moduleIcon->SetSprite(kit.moduleIcon);
    carCategoryIcon->SetSprite(kit.carCategoryIcon);
}

namespace {

/// Every piece in proportion to the side, which is 160 at full size.
void BuildKit(CarUpgradeKitView& view, float side) {
    using namespace theme;
    const float scale = side / 160.0f;
    // At a side of 96 the scale is 0.6, which makes the module's icon 64.8 across and the disc
    // 33.6. The disc's offset moves it 4.8 past the right and lower edges.
    Compose(view, Area(Icon({}, side).At(Anchor::Center).Into(view.rarityBg),
                       Icon({}, 108.0f * scale).At(Anchor::Center).Into(view.moduleIcon),
                       Disc(Colors::Ink, 56.0f * scale)
                           .Add(Icon({}, 40.0f * scale).Into(view.carCategoryIcon))
                           .At(Anchor::BottomRight, {Gap::Tiny * scale, -Gap::Tiny * scale}))
                      .Size(side));
}

}  // namespace

void BuildCarUpgradeKitView(CarUpgradeKitView& view) {
    BuildKit(view, 160.0f);
}

void BuildSmallCarUpgradeKitView(CarUpgradeKitView& view) {
    BuildKit(view, 96.0f);
}

}  // namespace velkor
