/*
 * Builds the store's tiles and fills them from the store's model. A Build function runs first: it
 * lays out the nodes and binds them to the tile's references, and Setup then writes texts, sprites
 * and colours through those references and switches groups on or off. PackItem::Setup serves
 * several layouts, so it tests the references that some of them leave unbound and uses the rest
 * directly. Clicks go from the button through OnButtonClick to the handler given to Setup, and
 * OnBuy supplies a callback that flashes the tile.
 */
#include "screens/store/store_tiles.h"

#include "engine/canvas/ui_motions.h"
#include "engine/core/log.h"
#include "foundation/text/localizer.h"
#include "screens/store/piggy_bank_bar_view.h"
#include "screens/store/piggy_bank_level_view.h"
#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {
namespace {

using namespace theme;

// The time of one direction. The flash plays two loops, up and back, so it takes 0.24 seconds in
// all.
constexpr float FlashSeconds = 0.12f;
constexpr Vector2 TileSize{300.0f, 312.0f};
constexpr Vector2 TallTileSize{420.0f, 640.0f};
constexpr float PriceButtonHeight = TouchSize;

// The model's mark for "no colour given". All four components must be exactly 0, so opaque black,
// with an alpha of 1, still counts as a colour.
bool IsClear(Color color) {
    return color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f;
}

// An unbound label is passed over, which lets one Setup fill layouts that lack some of the texts.
void ShowText(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void Activate(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

/// Rises to full and falls back to nothing, twice as fast as a blink; a new flash starts from nothing.
void RunFlash(Tween& tween, Graphic& flash) {
    // The running tween has to end first, or it would go on writing the alpha that the next lines
    // reset and animate anew.
    tween.Kill();
    flash.SetAlpha(0.0f);
    tween = FadeTo(flash, 1.0f, FlashSeconds).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
}

// Starts fully transparent and covers the whole tile, so it is invisible until RunFlash raises its
// alpha.
Node FlashOverlay(Ref<Graphic>& into) {
    return Block(Colors::Text.WithAlpha(0.0f)).Rounded(PanelRadius).Fill().Into(into);
}

/// The price on its button, with the currency's icon when there is one.
Node PriceButton(Ref<Label>& price, Ref<Picture>& icon, Ref<Button>& button) {
    std::vector<Node> content;
    // The icon has no sprite yet; Setup gives it one, or hides it when the price has no in-game
    // currency.
    content.push_back(Icon({}, 36.0f).Into(icon));
    content.push_back(Digits(TextSize::Body).Wrapping(false).Into(price));
    return StyledButton(ButtonKind::Primary, content).Named("Buy").Height(PriceButtonHeight).Into(button);
}

/// A badge whose text its tile sets.
Node TileBadge(Ref<Label>& label, Color color) {
    return Row(Gap::None, Heading().FontSize(TextSize::Caption).Tint(Colors::Ink).Wrapping(false).Into(label))
        .Padding(Gap::Small, 4.0f)
        .Centered()
        .Background(color)
        .Leaning();
}

/// The three badges, each in its corner.
Node Badges(PackItem& tile) {
    // Setup switches the roots and writes the labels, so both are bound. The two badges on the
    // right share a column, which keeps them from covering each other when a pack has both.
    return Area(TileBadge(tile._discountLabel, Colors::Danger)
                    .At(Anchor::TopLeft, {-Gap::Tiny, Gap::Tiny})
                    .Into(tile._discountRoot),
                Column(Gap::Tiny, TileBadge(tile._bestOfferLabel, Colors::Good).Into(tile._bestOfferRoot),
                       TileBadge(tile._mostPopularLabel, Colors::Accent).Into(tile._mostPopularRoot))
                    .At(Anchor::TopRight, {Gap::Tiny, Gap::Tiny}))
        .Fill();
}

}  // namespace

std::function<void()> PackItem::OnBuy() {
    // The callback may run long after it was made, so it holds a Ref that it tests when called,
    // not a bare pointer to the tile.
    return [tile = Ref<PackItem>(*this)] {
        if (tile) tile->Flash();
    };
}

// Fills what the tiles have in common. A builder that feeds this method must bind the price, the
// picture and the roots of the discount and best offer badges, which are used without a test; the
// title, chest parts, reward and subtitle may be left out.
void PackItem::Setup(const StoreModel::Pack& model, StoreItemClick onClick) {
    _packId = model.Id;
    ShowText(_title, model.Title);
    _price->SetText(model.Price);
    if (_priceIcon) {
        _priceIcon->Owner().SetActive(!model.PriceIcon.empty());
        _priceIcon->SetSprite(model.PriceIcon);
    }
    // Without a picture in the model the tile keeps the sprite it has.
    if (model.Picture) {
        _picture->SetSprite(*model.Picture);
    }
    if (!IsClear(model.ColorBg) && _background) _background->SetColor(model.ColorBg);
    if (_carThumb) {
        // The two cars are shown as a pair or not at all: a chest with CarThumb1 alone hides the
        // whole row.
        const bool thumbs = model.CarThumb1 && _imageCarThumb1 && model.CarThumb2 && _imageCarThumb2;
        _carThumb->SetActive(thumbs);
        if (thumbs) {
            _imageCarThumb1->SetSprite(*model.CarThumb1);
            _imageCarThumb2->SetSprite(*model.CarThumb2);
        }
        _containerCarTier->SetActive(!IsClear(model.ColorCarTier));
        if (!IsClear(model.ColorCarTier)) _imageCarTier->SetColor(model.ColorCarTier);
    }
    if (_upgradeKitThumb) {
        // The first two kits are required for the row to show, while the third has its own switch
        // below. With two kits the row shows two, and the third icon and its badge are hidden.
        const bool kits = model.UpgradeKitThumb1 && _imageUpgradeKitThumb1 && model.UpgradeKitThumb2 &&
                          _imageUpgradeKitThumb2;
        _upgradeKitThumb->SetActive(kits);
        if (kits) {
            // The rarity image borrows the first kit's badge. It is set even when the model hides
            // it; the switch comes at the end of this block.
            _imageUpgradeKitRarity->SetSprite(model.UpgradeKitThumb1->IconBadge);
            _imageUpgradeKitThumb1->SetSprite(model.UpgradeKitThumb1->IconUpgradeKit);
            _imageUpgradeKitBadge1->SetSprite(model.UpgradeKitThumb1->IconBadge);
            _imageUpgradeKitThumb2->SetSprite(model.UpgradeKitThumb2->IconUpgradeKit);
            _imageUpgradeKitBadge2->SetSprite(model.UpgradeKitThumb2->IconBadge);
            if (model.UpgradeKitThumb3) {
                _imageUpgradeKitThumb3->SetSprite(model.UpgradeKitThumb3->IconUpgradeKit);
                _imageUpgradeKitBadge3->SetSprite(model.UpgradeKitThumb3->IconBadge);
            }
            _imageUpgradeKitThumb3->Owner().SetActive(model.UpgradeKitThumb3.has_value());
        }
        _imageUpgradeKitBadge3->Owner().SetActive(model.UpgradeKitThumb3.has_value());
        _imageUpgradeKitRarity->Owner().SetActive(kits && !model.HideUpgradeKitRarity);
    }
    ShowText(_textGuaranteed, model.TextGuaranteed);
    ShowText(_textSubtitle, model.Subtitle);
    ShowText(_textGivesUpToNItems, model.TextGivesUpToNItems);
    ShowText(_rewardAmount, model.Reward);
    // Gems count in the gems' colour, as the top bar and the price pills write them.
    if (_rewardAmount && model.Category == PackCategory::Hard) _rewardAmount->SetColor(Colors::HardCurrency);
    // Each Setup replaces the handler, so a tile that is filled again no longer calls the earlier
    // one.
    _onClick = std::move(onClick);
    _discountRoot->SetActive(model.Discount.has_value());
    if (model.Discount) _discountLabel->SetText(*model.Discount);
    _bestOfferRoot->SetActive(model.BestOffer.has_value());
    if (model.BestOffer) _bestOfferLabel->SetText(*model.BestOffer);
    Activate(_mostPopularRoot, model.MostPopular.has_value());
    if (model.MostPopular && _mostPopularLabel) _mostPopularLabel->SetText(*model.MostPopular);
}

void PackItem::OnButtonClick() {
    Log::Info("PackItem OnButtonClick");
    // With no handler set a click does nothing. The tile passes itself, so the handler can tell
    // which one was pressed.
    if (_onClick) _onClick(*this);
}

void PackItem::Flash() {
    RunFlash(_flash, *_flashFeedback);
}

void PiggyBankPackItem::Setup(const StoreModel::PiggyBank& model, StoreItemClick onClick,
                              std::function<void()> onClickPiggyBankInfo) {
    // The shared Setup has to run first: it writes the price and shows its icon, and the lines
    // below override both for a bank that is not yet collectable.
    PackItem::Setup(model, std::move(onClick));
    _onInfo = std::move(onClickPiggyBankInfo);
    // Until it is full enough to break, the button says so rather than offer a price that buys nothing, and
    // it is no call to act: it only opens the bank to show how far it is.
    const bool collectable = model.PiggyBankModel.Collectable;
    if (!collectable) {
        _price->SetText(LocalizedText(NotFullYetKey));
        if (_priceIcon) _priceIcon->Owner().SetActive(false);
    }
    // The skin is looked up on the button's own object and used without a test, so the buy button
    // has to be one that carries a ButtonSkin. Setting the kind both ways restores the primary
    // look when the bank becomes collectable.
    buyButton->Owner().GetComponent<ButtonSkin>()->SetKind(collectable ? ButtonKind::Primary
                                                                       : ButtonKind::Secondary);
    piggyBankBarView->Setup(model.PiggyBankModel);
    piggyBankLevelView->Setup(model.PiggyBankModel);
}

void DailyDealPackItem::Setup(const StoreModel::Pack& model, StoreItemClick onClick) {
    PackItem::Setup(model, std::move(onClick));
    // A model that is a plain Pack has no deal flags, so the price, free and sold-out groups are
    // then left as they are.
    if (const auto* deal = dynamic_cast<const StoreModel::DailyDeal*>(&model)) ShowGroups(*deal);
}

void DailyDealPackItem::ShowGroups(const StoreModel::DailyDeal& deal) {
    // Two independent flags meet here. A free deal that is still open shows the claim button and
    // the corner badge. Once taken, its whole bottom bar gives way to the sold-out strip and the
    // badge goes, although IsFree stays true.
    SetSoldOut(deal.SoldOut);
    _costGroup->SetActive(!deal.IsFree);
    for (const auto& free : _freeGroup) free->SetActive(deal.IsFree);
    Activate(_notificationGroup, deal.IsFree && !deal.SoldOut);
}

void DailyDealPackItem::SetSoldOut(bool soldOut) {
    // The strip and the bar lie in the same place, so exactly one of them is active.
    _soldOut->SetActive(soldOut);
    _bottomBar->SetActive(!soldOut);
}

void DailyDealBlueprintPackItem::Setup(const StoreModel::Pack& model, StoreItemClick onClick) {
    // Goes straight to PackItem::Setup and calls ShowGroups itself at the end, so the groups are
    // set once, after the car category is filled in.
    PackItem::Setup(model, std::move(onClick));
    const auto* deal = dynamic_cast<const StoreModel::DailyDealBlueprint*>(&model);
    if (!deal) return;
    _carCategory->SetSprite(deal->CarCategory);
    _carCategoryLbl->SetText(deal->CarCategoryLbl);
    ShowGroups(*deal);
}

std::function<void()> DailyDealUpgradeKitSCPackItem::OnBuy() {
    return [tile = Ref<DailyDealUpgradeKitSCPackItem>(*this)] {
        if (tile) tile->Flash();
    };
}

void DailyDealUpgradeKitSCPackItem::Setup(const StoreModel::DailyDealUpgradeKitSC& model,
                                          StoreItemClick onClick) {
    // The fields are written here one by one instead of through PackItem::Setup, which needs badge
    // roots that this tile's layout does not have. A change to the shared fields there has to be
    // repeated here.
    _packId = model.Id;
    _title->SetText(model.Title);
    _price->SetText(model.Price);
    _priceIcon->Owner().SetActive(!model.PriceIcon.empty());
    _priceIcon->SetSprite(model.PriceIcon);
    _upgradeKitCategoryImg->SetSprite(model.CarCategory);
    _carCategoryLbl->SetText(model.CarCategoryLbl);
    _upgradeKitView->Setup({model.Rarity, model.Module, model.CarCategory});
    _rewardAmount->SetText(model.Reward);
    _onClick = std::move(onClick);
    // The same rules as in DailyDealPackItem::ShowGroups; keep the two alike.
    _costGroup->SetActive(!model.IsFree);
    for (const auto& free : _freeGroup) free->SetActive(model.IsFree);
    SetSoldOut(model.SoldOut);
    Activate(_notificationGroup, model.IsFree && !model.SoldOut);
}

void DailyDealUpgradeKitSCPackItem::SetSoldOut(bool soldOut) {
    _soldOut->SetActive(soldOut);
    _bottomBar->SetActive(!soldOut);
}

void DailyDealUpgradeKitSCPackItem::Flash() {
    // The tween is kept in the tile, which is how the next flash can stop this one.
    RunFlash(_flash, *_flashFeedback);
}

namespace {

/// The frame of every tile: a panel with the content, the badges over it and the flash over all.
template <class Tile>
void ComposeTile(Tile& tile, Vector2 size, Node content, Node badges, Ref<Graphic>& background) {
    // Layers are drawn in the order given, so the flash comes last to cover badges and content
    // alike. The background is a separate argument because a chest binds the panel to something
    // other than its own _background.
    Compose(tile, Layers(Block(Colors::Panel).Rounded(PanelRadius).Into(background),
                         content.Padding(Gap::Small), std::move(badges), FlashOverlay(tile._flashFeedback))
                      .Size(size.x, size.y));
}

/// What a deal shows at its foot: the price, "FREE" or "SOLD OUT".
template <class Tile>
Node DealFoot(Tile& tile) {
    Node free = Row(Gap::Tiny, Icon("glyph/redeem", 36.0f), Heading("store.free").Wrapping(false));
    // This button and the claim button below both end in OnButtonClick, so a free deal takes the
    // same path as a paid one. The lambdas hold the tile by reference and must not outlive it.
    Node price =
        PriceButton(tile._price, tile._priceIcon, tile.buyButton).OnClick([&tile] { tile.OnButtonClick(); });
    // The price and the claim button are stacked in one bar, and the deal's IsFree flag decides
    // which is active. The claim button is added to the list _freeGroup once it is built, since
    // Setup switches the free parts through that list.
    Node bar = Layers(price.Into(tile._costGroup),
                      StyledButton(ButtonKind::Good, {free})
                          .Named("Claim")
                          .Height(PriceButtonHeight)
                          .OnClick([&tile] { tile.OnButtonClick(); })
                          .Do([&tile](UIRect& rect) { tile._freeGroup.emplace_back(rect.Owner()); }))
                   .Height(PriceButtonHeight)
                   .Into(tile._bottomBar);
    // As high as the buttons it replaces, so the content above does not move when a deal sells
    // out.
    Node soldOut = Row(Gap::None, Heading("store.sold_out").Tint(Colors::Muted).Wrapping(false))
                       .Centered()
                       .Height(PriceButtonHeight)
                       .Background(Colors::Raised)
                       .Into(tile._soldOut);
    return Layers(bar, soldOut).Height(PriceButtonHeight);
}

// Coloured for soft currency by default; PackItem::Setup recolours the amount for packs of the
// Hard category.
Node RewardLine(Ref<Label>& amount) {
    return Row(Gap::Tiny, Digits(TextSize::Heading).Tint(Colors::SoftCurrency).Into(amount)).Centered();
}

}  // namespace

void BuildPackItem(PackItem& tile) {
    // The spacer takes the height that is left over, which keeps the price button at the bottom
    // whatever the title needs.
    Node content = Column(
        Gap::Tiny, Artwork({}, {240.0f, 84.0f}).Into(tile._picture),
        Heading().FontSize(TextSize::Body).Centered().Into(tile._title), RewardLine(tile._rewardAmount),
        Spacer(),
        PriceButton(tile._price, tile._priceIcon, tile.buyButton).OnClick([&tile] { tile.OnButtonClick(); }));
    ComposeTile(tile, TileSize, content, Badges(tile), tile._background);
}

void BuildChestPackItem(PackItem& tile) {
    // This row and the row of kits below are both built, and Setup activates the one for which the
    // model has pictures.
    const Node carThumbs = Row(Gap::Tiny, Artwork({}, {136.0f, 72.0f}).Into(tile._imageCarThumb1),
                               Artwork({}, {136.0f, 72.0f}).Into(tile._imageCarThumb2))
                               .Centered()
                               .Into(tile._carThumb);
    // Takes the references themselves, not copies, so that Into binds the tile's own members.
    const auto kit = [](Ref<Picture>& thumb, Ref<Picture>& badge) {
        return Layers(Icon({}, 88.0f).Into(thumb), Icon({}, 36.0f).At(Anchor::BottomRight).Into(badge));
    };
    const Node kitThumbs = Row(Gap::Tiny, Icon({}, 40.0f).Into(tile._imageUpgradeKitRarity),
                               kit(tile._imageUpgradeKitThumb1, tile._imageUpgradeKitBadge1),
                               kit(tile._imageUpgradeKitThumb2, tile._imageUpgradeKitBadge2),
                               kit(tile._imageUpgradeKitThumb3, tile._imageUpgradeKitBadge3))
                               .Centered()
                               .Into(tile._upgradeKitThumb);
    // The subtitle sits inside the tier's container, so a model without a tier colour hides the
    // subtitle along with the colour bar.
    const Node tier =
        Row(Gap::Tiny, Block(Colors::Accent).Rounded(4.0f).Size(Gap::Small, 40.0f).Into(tile._imageCarTier),
            Caption().Tint(Colors::Muted).Wrapping(false).Into(tile._textSubtitle))
            .Centered()
            .Into(tile._containerCarTier);
    // Here _background is the block behind the picture, so the ColorBg of a chest tints that area
    // and not the whole tile.
    Node content = Column(
        Gap::Small, Heading().Centered().Into(tile._title),
        Layers(Block(Colors::Raised).Rounded(PanelRadius).Into(tile._background),
               Glow(Colors::Text.WithAlpha(0.35f), 220.0f), Artwork({}, {220.0f, 134.0f}).Into(tile._picture))
            .Height(150.0f),
        Body().Centered().Tint(Colors::Good).Into(tile._textGuaranteed), tier,
        Caption().Centered().Into(tile._textGivesUpToNItems), carThumbs, kitThumbs, Spacer(),
        PriceButton(tile._price, tile._priceIcon, tile.buyButton).OnClick([&tile] { tile.OnButtonClick(); }));
    // Receives the outer panel, which nothing recolours later, and is dropped when the function
    // returns.
    Ref<Graphic> panel;
    ComposeTile(tile, TallTileSize, content, Badges(tile), panel);
}

void BuildPiggyBankPackItem(PiggyBankPackItem& tile) {
    // Both bank views have to be bound here, because PiggyBankPackItem::Setup fills them without a
    // test.
    Node content = Column(
        Gap::Small, Heading().Centered().Into(tile._title),
        Widget(BuildPiggyBankLevelView).Into(tile.piggyBankLevelView).AlignSelf(Align::Center),
        Artwork({}, {200.0f, 120.0f}).Into(tile._picture),
        Widget(BuildPiggyBankBarView).Into(tile.piggyBankBarView), Spacer(),
        Row(Gap::Small, PriceButton(tile._price, tile._priceIcon, tile.buyButton).Grow().OnClick([&tile] {
            tile.OnButtonClick();
        }),
            IconButton("glyph/info").Named("PiggyBankInfo").OnClick([&tile] { tile.OnInfoClick(); }))
            // The buttons lean, so their top corners reach past their boxes: room for the last one's.
            .Padding({.right = Gap::Small}));
    ComposeTile(tile, TallTileSize, content, Badges(tile), tile._background);
}

void BuildDailyDealPackItem(DailyDealPackItem& tile) {
    // DealFoot binds the price, both buttons and the sold-out strip, all of which the deal's Setup
    // switches.
    Node content = Column(Gap::Tiny, Artwork({}, {240.0f, 84.0f}).Into(tile._picture),
                          Heading().FontSize(TextSize::Body).Centered().Into(tile._title),
                          RewardLine(tile._rewardAmount), Spacer(), DealFoot(tile));
    // The "free" badge takes the same corner as the best offer and most popular badges. They do
    // not meet, since the model's builder sets neither of those on a daily deal.
    ComposeTile(tile, TileSize, content,
                Area(Badges(tile), Badge("store.free", Colors::Good)
                                       .At(Anchor::TopRight, {Gap::Tiny, Gap::Tiny})
                                       .Into(tile._notificationGroup))
                    .Fill(),
                tile._background);
}

void BuildDailyDealBlueprintPackItem(DailyDealBlueprintPackItem& tile) {
    const Node category = Row(Gap::Tiny, Icon({}, 36.0f).Into(tile._carCategory),
                              Caption().Tint(Colors::Muted).Wrapping(false).Into(tile._carCategoryLbl))
                              .Centered();
    // The amount stands beside a blueprint icon here, in place of the separate reward line of the
    // other deals.
    Node content = Column(Gap::Tiny, Artwork({}, {240.0f, 84.0f}).Into(tile._picture),
                          Heading().FontSize(TextSize::Body).Centered().Into(tile._title),
                          Row(Gap::Small, category, Icon("icons/blueprint", 32.0f),
                              Digits(TextSize::Body).Tint(Colors::Accent).Into(tile._rewardAmount))
                              .Centered(),
                          Spacer(), DealFoot(tile));
    ComposeTile(tile, TileSize, content,
                Area(Badges(tile), Badge("store.free", Colors::Good)
                                       .At(Anchor::TopRight, {Gap::Tiny, Gap::Tiny})
                                       .Into(tile._notificationGroup))
                    .Fill(),
                tile._background);
}

void BuildDailyDealUpgradeKitSCPackItem(DailyDealUpgradeKitSCPackItem& tile) {
    // A local reference is enough, because this tile's Setup does not recolour the background.
    Ref<Graphic> background;
    // Laid out as the blueprint deal is, so that a kit's long name has the tile's width.
    const Node category = Row(Gap::Tiny, Icon({}, 32.0f).Into(tile._upgradeKitCategoryImg),
                              Caption().Tint(Colors::Muted).Wrapping(false).Into(tile._carCategoryLbl))
                              .Centered();
    Node content = Column(
        Gap::Tiny, Widget(BuildSmallCarUpgradeKitView).Into(tile._upgradeKitView).AlignSelf(Align::Center),
        Heading().FontSize(TextSize::Body).Centered().Into(tile._title),
        Row(Gap::Small, category,
            // "x2" as every other amount of kits reads, not upper-cased and set apart.
            Row(Gap::None, Digits(TextSize::Body).Showing("x"),
                Digits(TextSize::Body).Tint(Colors::Accent).Into(tile._rewardAmount)))
            .Centered(),
        Spacer(), DealFoot(tile));
    // Layered as ComposeTile does it, with the flash on top, but with the "free" badge alone in
    // place of the full set. A change to the common frame has to be made here too.
    Compose(tile,
            Layers(Block(Colors::Panel).Rounded(PanelRadius).Into(background), content.Padding(Gap::Small),
                   Area(Badge("store.free", Colors::Good)
                            .At(Anchor::TopRight, {Gap::Tiny, Gap::Tiny})
                            .Into(tile._notificationGroup))
                       .Fill(),
                   FlashOverlay(tile._flashFeedback))
                .Size(TileSize.x, TileSize.y));
}

}  // namespace velkor
