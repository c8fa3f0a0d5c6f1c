/*
 * Builds and fills the items of three lists: car miniatures, plain car rows and track rows. Each
 * build function points the item's fields at the new objects and connects its click, so it has to
 * run before `Setup`. `Setup` also stores what a later click reports to the item's event.
 */
#include "ui/widgets/cars/list_items.h"

#include "data/cars/car_item.h"
#include "data/race/track_data.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Color Silhouette = Color::White.Shaded(0.22f);

// The diameter of 0 does not matter, because `Fill` stretches the ring over its parent. It also
// makes the frame float, so that a row leaves no room for it. It starts hidden, and its item
// switches it on.
Node SelectionFrame(Ref<SceneObject>& frame) {
    return Ring(Colors::Accent, 0.0f, 4.0f).Rounded(PanelRadius).Fill().Into(frame).Hidden();
}

}  // namespace

// Needs a car item that is not null. The parameter is moved from at once, so the rest reads the
// stored copy.
void CarItemMiniatureView::Setup(ViewInfo viewInfo) {
    _viewInfo = std::move(viewInfo);
    selectedFrame->SetActive(_viewInfo.isSelected);
    labelSelected->SetActive(_viewInfo.isSelected);
    upgradeAvailableIcon->SetActive(_viewInfo.canUpgrade);
    carThumbnail->SetSprite(_viewInfo.carItem->Data()->icon);
    carThumbnail->SetColor(_viewInfo.isUnlocked ? Color::White : Silhouette);
    lockedIcon->SetActive(!_viewInfo.isUnlocked);
    // Clears the flag in the shared car item itself, so a second `Setup` with the same car no
    // longer shows the badge.
    newGroup->SetActive(std::exchange(_viewInfo.carItem->isNewAndFirstTime, false));
}

void BuildCarItemMiniatureView(CarItemMiniatureView& view) {
    const Node upgrade = Disc(Colors::Good, 44.0f).Add(Icon("glyph/arrow_upward", 32.0f).Tint(Colors::Ink));
    // `upgrade` is const and `At` changes the node it is called on, hence the copy. The click
    // sends a copy of the stored info, so a handler may call `Setup` again without changing what
    // it was given.
    Compose(view, Area(Artwork({}, {248.0f, 144.0f}).At(Anchor::Center).Into(view.carThumbnail),
                       SelectionFrame(view.selectedFrame),
                       Icon("glyph/lock", 56.0f).At(Anchor::Center).Into(view.lockedIcon),
                       Node(upgrade).At(Anchor::TopRight, {-12.0f, -12.0f}).Into(view.upgradeAvailableIcon),
                       Badge("general.new").At(Anchor::TopLeft, {12.0f, -12.0f}).Into(view.newGroup),
                       Badge("car_info.selected", Colors::Accent)
                           .At(Anchor::Bottom, {0.0f, -Gap::Small})
                           .Into(view.labelSelected))
                      .Size(280.0f, 176.0f)
                      .Background(Colors::Raised)
                      .OnClick(view, &CarItemMiniatureView::Click));
}

// Keeps only the id, which `Select` reports, and not the car item.
void SelectCarItem::Setup(const CarItem& carItem) {
    icon->SetSprite(carItem.Data()->icon);
    nameText->SetText(carItem.Data()->Title());
    _id = carItem.Data()->id;
}

void BuildSelectCarItem(SelectCarItem& item) {
    Compose(item, Row(Gap::Small, Artwork({}, {136.0f, 80.0f}).Into(item.icon), Heading().Into(item.nameText),
                      SelectionFrame(item.selectedFrame))
                      .Padding(Gap::Medium, Gap::Tiny)
                      .Background(Colors::Raised)
                      .OnClick(item, &SelectCarItem::Select));
}

// Shares ownership of the track, which must not be null, and hands the same pointer to those that
// listen for the selection.
void LevelItem::Setup(std::shared_ptr<const TrackData> trackData) {
    _trackData = std::move(trackData);
    name->SetText(_trackData->sceneName);
}

void BuildLevelItem(LevelItem& item) {
    Compose(item,
            Row(Gap::Small, Icon("glyph/flag"), Heading().Into(item.name), SelectionFrame(item.selectedFrame))
                .Padding(Gap::Medium)
                .Background(Colors::Raised)
                .OnClick(item, &LevelItem::SelectLevel));
}

}  // namespace velkor
