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
    Compose(
        view,
        CardFrame(Icon({}, PictureSize).Into(view.iconCurrency),
                  Column(Gap::Tiny, Caption().UpperCase().AlignX(Align::Center).Into(view.labelCurrencyName),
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

void BuildUpgradeKitCard(UpgradeKitRewardView& view) {
    const Node picture = Layers(Icon({}, PictureSize + 40.0f).At(Anchor::Center).Into(view.glowRarity),
                                Icon({}, PictureSize).At(Anchor::Center).Into(view.iconUpgradeKit),
                                Icon({}, 56).At(Anchor::TopRight).Into(view.imageBadge),
                                Icon({}, 48).At(Anchor::TopLeft).Into(view.iconCategory))
                             .Size(PictureSize + 40.0f, PictureSize);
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
    // The count sits on a dark pill of its own, so that it reads over an empty bar and a full one alike.
    Compose(bar, Layers(ProgressBar(Colors::Good, 32).Into(bar.slider),
                        Row(Gap::None, Digits(TextSize::Caption).Wrapping(false).Into(bar.labelProgress))
                            .Padding(Gap::Small, 0.0f)
                            .Background(Colors::Ink.WithAlpha(0.75f), Infinity)
                            .At(Anchor::Center))
                     .Height(32));
}

void BuildRewardView(RewardView& view) {
    Compose(
        view,
        Column(Gap::None).Opacity(1.0f).Size(CardSize.x, CardSize.y).Into(view.root).Into(view.canvasGroup));
}

TemplateTable RewardTemplates() {
    return {
        TemplateRow(BuildRewardView),
        TemplateRow(BuildCurrencyCard, ShowCurrency, "CurrencyRewardView"),
        TemplateRow(BuildCurrencyCard, ShowOfferCurrency, "OfferCurrencyRewardView"),
        TemplateRow(BuildCurrencyCard, ShowCurrency, "GachaDetailsCurrencyRewardView"),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, "BlueprintRewardView"),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, "OfferBlueprintRewardView"),
        TemplateRow(BuildBlueprintCard, ShowBlueprint, "GachaDetailsBlueprintRewardView"),
        TemplateRow(BuildUpgradeKitCard, ShowUpgradeKit, "UpgradeKitRewardView"),
        TemplateRow(BuildUpgradeKitCard, ShowUpgradeKit, "GachaDetailsUpgradeKitRewardView"),
        RewardsSummaryTemplate(),
        ChestTemplate(),
        ChestDropRateTemplate(),
    };
}

}  // namespace velkor
