/*
 * Builds the items of the customization lists and fills them from their models. A build function
 * composes the shared frame round a face and binds the widgets to the item's references; `Setup`
 * then writes through those references, so building has to come first. The base `Setup` fills the
 * frame and the overrides add the picture or swatch. Empty items have a face that binds nothing,
 * which is why the overrides test their reference before they use it.
 */
#include "screens/garage/customization_list_items.h"

#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "ui/widgets/effects/gradient_effect.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float ItemSide = 168.0f;
constexpr float MetallicSheen = 0.5f;

/// The frame that every item shares: its markers, its price and its rarity, round what it shows.
Node ItemFrame(CustomizationListItem& item, Node face) {
    const Node price = Pill(Gap::Tiny, Icon({}, 28.0f).Into(item.currencyIcon),
                            Digits(TextSize::Caption).Into(item.currencyAmount))
                           .Padding(Gap::Small, 2.0f)
                           .At(Anchor::Bottom, {0.0f, Gap::Tiny})
                           .Into(item.pricePanel);
    // The veil fills the item at 0.7 opacity, so a locked look can still be made out beneath it.
    const Node locked =
        Column(Gap::None, Icon("glyph/lock", 40.0f), Caption().Wrapping(false).Into(item.unlockRequirement))
            .Centered()
            .Background(Colors::Ink.WithAlpha(0.7f))
            .Fill()
            .Into(item.locked);
    // Later layers cover earlier ones, so the order matters: the face hides the raised block, the
    // markers lie over the face, and the veil of a locked item comes last and dims the rest.
    return Layers(
               Block(Colors::Raised).Rounded(PanelRadius), face,
               Block(Color::White).Rounded(2.0f).Height(6.0f).At(Anchor::Top).FillWidth().Into(item.rarity),
               Disc(Colors::Good, 36.0f)
                   .Add(Icon("glyph/check", 26.0f))
                   .At(Anchor::TopRight, {-Gap::Tiny, -Gap::Small})
                   .Into(item.equipped),
               Icon("glyph/inventory_2", 28.0f)
                   .Tint(Colors::Muted)
                   .At(Anchor::TopLeft, {Gap::Tiny, -Gap::Small})
                   .Into(item.owned),
               // The selection's frame lies under the price, which it would otherwise cut across.
               Node("Selected")
                   .With<UIShape>(BoxStyle{.cornerRadius = PanelRadius, .outline = 6.0f})
                   .Tint(Colors::Accent)
                   .Fill()
                   .Into(item.selected),
               price, locked)
        .Size(ItemSide)
        .OnClick(item, &CustomizationListItem::ClickItem);
}

// Binds no reference of the item, unlike the faces made for real looks.
Node EmptyFace() {
    return Icon("glyph/block", 72.0f).Tint(Colors::Muted);
}

}  // namespace

// Keeps a copy of the model, since `ClickItem` and `Id` answer from it long after this call.
void CustomizationListItem::Setup(const CustomizationItemModel& itemModel) {
    _itemModel = itemModel;
    // A lock outranks the price: an unowned item priced at 500 shows its pill when unlocked, but
    // hides it when locked, although the label is filled in either way.
    pricePanel->SetActive(!itemModel.locked && !itemModel.owned);
    locked->SetActive(itemModel.locked);
    currencyAmount->SetText(Utils::FormatNumber(itemModel.price));
    currencyIcon->SetSprite(itemModel.currencyIcon);
    equipped->SetActive(itemModel.equipped);
    selected->SetActive(itemModel.selected);
    rarity->SetColor(itemModel.rarityColor);
    owned->SetActive(itemModel.owned);
    // Otherwise the label keeps its old text, which stays unseen because it sits inside the
    // inactive `locked` panel.
    if (itemModel.locked)
        unlockRequirement->SetText(
            LocalizedText(unlockRequirementLocalizationKey, itemModel.requiredCarLevel));
}

// Changes the widgets but not the stored model, so the caller has to update `ItemModel()` as well.
// `this->` is needed because the parameter hides the member of the same name.
void CustomizationListItem::RefreshOwned(bool owned) {
    pricePanel->SetActive(!owned);
    this->owned->SetActive(owned);
}

void PatternListItem::Setup(const CustomizationItemModel& itemModel) {
    CustomizationListItem::Setup(itemModel);
    if (icon) icon->SetSprite(itemModel.icon);
}

void DecalListItem::Setup(const CustomizationItemModel& itemModel) {
    CustomizationListItem::Setup(itemModel);
    // The empty item has no icon; the frame is already filled by then.
    if (!icon) return;
    icon->SetSprite(itemModel.icon);
    icon->SetColor(itemModel.color);
}

void PaintListItem::Setup(const CustomizationItemModel& itemModel) {
    CustomizationListItem::Setup(itemModel);
    if (!swatch) return;
    if (auto* gradient = swatch->Owner().GetComponent<GradientEffect>()) {
        // Both colours go to two of the four corners, so that the swatch blends between just these
        // two.
        gradient->SetColors({itemModel.gradientLeftColor, itemModel.gradientRightColor,
                             itemModel.gradientLeftColor, itemModel.gradientRightColor});
        // The colours belong to a separate component, so the graphic has to be told that its mesh
        // is out of date.
        swatch->MarkMeshDirty();
    }
    overlay->SetSprite(paintSprites[itemModel.paintType]);
    // Matte and glossy keep the tint from `BuildPaintListItem`. Nothing here restores that tint
    // after a metallic paint, which suits a view that makes new items for each `Setup`.
    if (itemModel.paintType == PaintType::Metallic) overlay->SetColor(Color::White.WithAlpha(MetallicSheen));
}

void BuildPatternListItem(PatternListItem& item) {
    Compose(item, ItemFrame(item, Icon({}, 112.0f).Into(item.icon)));
}

void BuildDecalListItem(DecalListItem& item) {
    Compose(item, ItemFrame(item, Icon({}, 112.0f).Into(item.icon)));
}

void BuildPaintListItem(PaintListItem& item) {
    // Filled here because `PaintListItem::Setup` looks up its overlay by the kind of paint.
    item.paintSprites = {{PaintType::Metallic, "glyph/auto_awesome"},
                         {PaintType::Matte, "glyph/blur_on"},
                         {PaintType::Glossy, "glyph/brightness_high"}};
    // The gradient starts with default colours and gets the real ones in `Setup`.
    const Node face =
        Layers(Disc(Color::White, 120.0f).With<GradientEffect>(Corners<Color>{}).Into(item.swatch),
               Icon({}, 48.0f)
                   .Tint(Colors::Text.WithAlpha(0.8f))
                   .At(Anchor::Center, {28.0f, 28.0f})
                   .Into(item.overlay));
    Compose(item, ItemFrame(item, face));
}

void BuildEmptyPatternListItem(PatternListItem& item) {
    Compose(item, ItemFrame(item, EmptyFace()));
}

void BuildEmptyDecalListItem(DecalListItem& item) {
    Compose(item, ItemFrame(item, EmptyFace()));
}

// Leaves both `swatch` and `overlay` unbound; the test of `swatch` in `Setup` returns before
// either is used.
void BuildEmptyPaintListItem(PaintListItem& item) {
    Compose(item, ItemFrame(item, EmptyFace()));
}

}  // namespace velkor
