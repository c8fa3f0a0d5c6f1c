#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "foundation/text/string_formatter.h"
#include "metagame/client/offline_metagame_client.h"
#include "screens/rewards/chest_drop_rate_popup.h"
#include "screens/rewards/chest_view.h"
#include "screens/rewards/reward_cards.h"
#include "screens/rewards/reward_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/view_templates.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Vector2 CardSize{300.0f, 440.0f};
constexpr float PictureSize = 160.0f;
/// A kit's tile in a chest's details.
constexpr Vector2 KitTile{480.0f, 130.0f};

Node CardGlow(Color color) {
    return Glow(color.WithAlpha(0.45f), 260.0f).At(Anchor::Center);
}

/// The panel of every card: a picture on a glow at the top, then the texts.
Node CardFrame(Node picture, Node texts, Node glow) {
    return Card(Gap::Tiny, Area(glow, picture.At(Anchor::Center)).Height(PictureSize + Gap::Medium),
                texts.Grow())
        .Size(CardSize.x, CardSize.y)
        .Padding(Gap::Small);
}

Node CardFrame(Node picture, Node texts, Color glow) {
    return CardFrame(std::move(picture), std::move(texts), CardGlow(glow));
}

void BuildCurrencyCard(CurrencyRewardView& view) {
    // Both lists are there before the glows are put into them, so that neither moves.
    view.toggleableObjects = {{CurrencyType::Soft, {}}, {CurrencyType::Hard, {}}};
    const Node glows = Area(CardGlow(Colors::SoftCurrency).Into(view.toggleableObjects[CurrencyType::Soft]),
                            CardGlow(Colors::HardCurrency).Into(view.toggleableObjects[CurrencyType::Hard]))
                           .Fill();
    Compose(view,
            CardFrame(Icon({}, PictureSize).Into(view.iconCurrency),
                      Column(Gap::Tiny, Heading().AlignX(Align::Center).Into(view.labelCurrencyName),
                             Spacer(), Digits(TextSize::Title).AlignX(Align::Center).Into(view.labelAmount)),
                      glows));
}

void BuildBlueprintCard(BlueprintRewardView& view) {
    const Node picture = Layers(Artwork({}, {PictureSize + 64.0f, PictureSize}).Into(view.iconCar),
                                Icon({}, 48).At(Anchor::TopLeft).Into(view.iconCategory),
                                Icon("icons/blueprint", 56).At(Anchor::BottomRight))
                             .Size(PictureSize + 64.0f, PictureSize);
    Compose(view,
            CardFrame(picture,
                      Column(Gap::Tiny, Block(Color::White).Height(8).Rounded(4).Into(view.imageRarityBar),
                             Heading().AlignX(Align::Center).Into(view.labelCarName), Spacer(),
                             Digits(TextSize::Title).AlignX(Align::Center).Into(view.labelAmount),
                             Widget(BuildBlueprintProgressBar).Into(view.progressBar)),
                      Colors::Accent));
}

/// The kit in the middle of its rarity's frame; the category's mark stands in the picture's corner, clear of
/// the frame, as on a blueprint's card, and a badge of the kit's own, if it has one, in the corner below it.
Node KitPicture(UpgradeKitRewardView& view, float frame, float mark, Vector2 framePlace) {
    // The modules' pictures reach their corners: at two thirds of the frame, as in the garage's kit, they
    // keep clear of its rounded border.
    return Layers(Icon({}, frame)
                      .At(framePlace)
                      .Into(view.glowRarity)
                      .Add(Icon({}, frame * 0.675f).At(Anchor::Center).Into(view.iconUpgradeKit)),
                  Icon({}, mark).At(Anchor::BottomLeft).Into(view.imageBadge),
                  Icon({}, mark).At(Anchor::TopLeft).Into(view.iconCategory));
}

void BuildUpgradeKitCard(UpgradeKitRewardView& view) {
    constexpr float Mark = 40.0f;
    const Node picture = KitPicture(view, PictureSize, Mark, Anchor::Center)
                             .Size(PictureSize + 2.0f * (Mark + Gap::Tiny), PictureSize);
    Compose(
        view,
        CardFrame(picture,
                  Column(Gap::Tiny, Block(Color::White).Height(8).Rounded(4).Into(view.imageRarityBar),
                         Caption().UpperCase().AlignX(Align::Center).Into(view.labelCarPartName), Spacer(),
                         Digits(TextSize::Title).AlignX(Align::Center).Into(view.labelAmountGained),
                         Pill(Gap::Tiny, Caption("rewards.held"),
                              Digits(TextSize::Body).Into(view.labelTotalAmount))
                             .AlignSelf(Align::Center)
                             .Into(view.containerTotalAmount)),
                  Colors::HardCurrency));
}

/// The smaller tile of a chest's details, which lists many kits at once: the picture beside the words, at
/// sizes that the list's least scale still leaves readable.
void BuildUpgradeKitDetailsTile(UpgradeKitRewardView& view) {
    constexpr float Frame = 96.0f, Mark = 28.0f;
    /// A caption's size once the list is at its least scale, four fifths
    constexpr float Words = TextSize::Caption / 0.8f;
    constexpr float NameHeight = 2.0f * 38.0f;  ///< two lines, so that a long name wraps at the others' size
    Compose(view,
            Row(Gap::Small, Block(Color::White).Size(Gap::Tiny, Frame).Rounded(4).Into(view.imageRarityBar),
                KitPicture(view, Frame, Mark, Anchor::Right).Size(Frame + Mark + Gap::Tiny, Frame),
                Column(Gap::Tiny,
                       Body()
                           .FontSize(Words)
                           .Wrapping()
                           .Height(NameHeight)
                           .AlignY(Align::Start)
                           .Into(view.labelCarPartName),
                       Row(Gap::Small, Digits(Words).Into(view.labelAmountGained),
                           Row(Gap::Tiny, Body("rewards.held").FontSize(Words).Tint(Colors::Muted),
                               Digits(Words).Into(view.labelTotalAmount))
                               .Into(view.containerTotalAmount)))
                    .Grow())
                .Padding(Gap::Small, Gap::Tiny)
                .Background(Colors::Raised)
                .Size(KitTile.x, KitTile.y));
}

// A sample of each kind, from the catalogue as the game ships it.

std::shared_ptr<const ConfigDatabase> Catalogue() {
    static const auto database = ConfigDatabase::BuiltIn();
    return database;
}

std::shared_ptr<CurrencyData> FirstOfType(CurrencyType type) {
    for (const auto& currency : Catalogue()->Currencies())
        if (currency->type == type) return currency;
    return nullptr;
}

void ShowCurrency(CurrencyRewardView& view) {
    const auto soft = Catalogue()->SoftCurrencyData();
    view.Setup({soft->Title(), StringFormatter::FormatAmount(12'500, false), soft->icon, CurrencyType::Soft});
}

void ShowOfferCurrency(CurrencyRewardView& view) {
    const auto hard = Catalogue()->HardCurrencyData();
    view.Setup({hard->Title(), StringFormatter::FormatAmount(12'500, true), hard->icon, CurrencyType::Hard});
}

void ShowBlueprint(BlueprintRewardView& view) {
    const auto car = Catalogue()->Cars()[3];
    view.Setup({.amount = 15,
                .carName = car->Title(),
                .blueprintProgress = BlueprintProgress{12, 40},
                .colorRarity = Catalogue()->ColorPerTier().GetColorForTier(car->config->tier),
                .iconCar = car->icon,
                .iconCategory = Catalogue()->GetCarCategory().GetCategoryIcon(car->config->category)});
}

void ShowUpgradeKit(UpgradeKitRewardView& view) {
    const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(FirstOfType(CurrencyType::UpgradeKit));
    view.Setup({.amountGained = 3,
                .totalAmount = 17,
                .carPartName = kit->Title(),
                .showTotalAmount = true,
                .iconUpgradeKit = kit->icon,
                .iconCategory = Catalogue()->GetCarCategory().GetCategoryIcon(kit->category),
                .spriteBadge = kit->spriteBadge,
                .spriteGlowRarity = kit->spriteGlowRarity,
                .colorRarityBar = kit->colorRarity});
}

/// What a race and a chest might give together.
void ShowSummary(RewardsSummaryView& view) {
    view.Setup({4});
    UIRect& cards = view.ContainerRewards();
    const auto soft = Catalogue()->SoftCurrencyData();
    Spawn(cards, BuildCurrencyCard)
        .Setup({soft->Title(), StringFormatter::FormatAmount(1'250, false), soft->icon});
    const auto hard = Catalogue()->HardCurrencyData();
    Spawn(cards, BuildCurrencyCard).Setup({hard->Title(), "3", hard->icon});
    ShowBlueprint(Spawn(cards, BuildBlueprintCard));
    ShowUpgradeKit(Spawn(cards, BuildUpgradeKitCard));
}

}  // namespace

ViewTemplate RewardsSummaryTemplate() {
    return TemplateRow(BuildRewardsSummaryView, ShowSummary);
}

void BuildBlueprintProgressBar(BlueprintProgressBar& bar) {
    // The count sits on a dark pill of its own, so that it reads over an empty bar and a full one alike. The
    // track is darker than the card it lies on, so that a part-filled bar shows how much is still to come.
    Compose(bar, Layers(ProgressBar(Colors::Good, 32, Colors::Ink).Into(bar.slider),
                        Row(Gap::None, Digits(TextSize::Caption).Wrapping(false).Into(bar.labelProgress))
                            .Padding(Gap::Small, 0.0f)
                            .Background(Colors::Ink.WithAlpha(0.75f), Infinity)
                            .At(Anchor::Center))
                     .Height(32));
}

void BuildRewardView(RewardView& view) {
    Compose(view,
            // As large as the card it holds: a chest's details show kits on smaller tiles than the others.
            Column(Gap::None).Opacity(1.0f).Into(view.root).Into(view.canvasGroup));
}

TemplateTable RewardTemplates() {
    return {
        TemplateRow(BuildRewardView),
        TemplateRow(BuildCurrencyCard, ShowCurrency, "CurrencyRewardView"),
        TemplateRow(BuildCurrencyCard, ShowOfferCurrency, OfferCurrencyRewardView),
        TemplateRow(BuildCurrencyCard, ShowCurrency, GachaDetailsCurrencyRewardView),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, "BlueprintRewardView"),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, OfferBlueprintRewardView),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, GachaDetailsBlueprintRewardView),
        TemplateRow(BuildUpgradeKitCard, ShowUpgradeKit, "UpgradeKitRewardView"),
        TemplateRow(BuildUpgradeKitDetailsTile, ShowUpgradeKit, GachaDetailsUpgradeKitRewardView),
        RewardsSummaryTemplate(),
        ChestTemplate(),
        ChestDropRateTemplate(),
    };
}

}  // namespace velkor
