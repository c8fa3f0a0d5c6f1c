/*
 * Lays out the podium's standings and the rows of its full ranking, and fills them from the model.
 * The build functions compose the nodes and bind them to the views' fields through Into, and the
 * Setup methods write to those fields, so a view has to be built before it is set up. Setup can
 * run again with other data, as it sets visibility and colours both ways. A row also keeps its
 * driver's id, which its click passes on.
 */
#include "screens/race/podium/podium_standing_views.h"

#include "art/pictures/catalogue_pictures.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"

namespace velkor {
namespace {

using namespace theme;

// Marks the player in both places: the row in the full ranking and the plate shown below the
// podium.
constexpr Color ColorLocalPlayer = Color::Hex(0x0A6E90);
constexpr Color ColorOtherPlayers = Colors::Panel;
// Indexed by place from 0, the winner first, so it needs an entry for each card of
// RacePodiumStandingView.
constexpr Color Medals[] = {Colors::SoftCurrency, Color::Hex(0xD5DEEC), Color::Hex(0xE8935A)};
constexpr float CardDelaySeconds = 0.15f;

// The thin strip and the power number both go into tierColouredGraphics, so Setup gives them the
// tier's colour together. The number is bound twice, once as a label for its text and once as a
// graphic for its colour.
void BuildPlayerPodiumStandingView(PlayerPodiumStandingView& view) {
    Compose(view, Panel(Gap::Small,
                        Row(Gap::Small, Icon("", 72).Into(view.playerPicture),
                            PlayerName().Grow().Into(view.playerName),
                            Digits(TextSize::Title).Into(view.playerPosition)),
                        Block(Colors::Raised).Height(4).Into(view.tierColouredGraphics),
                        Row(Gap::Tiny, Icon("", 40).Into(view.carBrand),
                            Caption().Wrapping(false).Grow().Into(view.carName),
                            Icon("", 36).Into(view.carCategory),
                            Digits(TextSize::Body).Into(view.carPower).Into(view.tierColouredGraphics)))
                      .Padding(Gap::Medium, Gap::Small)
                      .Tint(Colors::Glass));
}

void BuildPlayerOutOfPodiumView(PlayerOutOfPodiumView& view) {
    Compose(view,
            Plate(Gap::Small, Digits(TextSize::Title).Into(view.playerPosition),
                  Icon("", 64).Into(view.playerPicture), PlayerName().MaxWidth(400).Into(view.playerName))
                .Height(ButtonHeight)
                .Tint(ColorLocalPlayer));
}

/// The slot keeps its share of the row when its card is hidden, so each card stays under its car.
Node CardSlot(RacePodiumStandingView& view, size_t place) {
    // The delay runs against the places: the third card starts at 0 s, the second at 0.15 s and
    // the winner's at 0.3 s, so the winner comes last.
    const Node card = Widget(BuildPlayerPodiumStandingView)
                          .Into(view.players[place])
                          .Configure<PlayerPodiumStandingView>(
                              [place](auto& built) { built.playerPosition->SetColor(Medals[place]); })
                          .Entering({0, -60}, CardDelaySeconds * static_cast<float>(2 - place));
    // Starting from no width of their own, the three slots share the row equally, whatever the
    // length of the names in them.
    return Layers(card).Width(0).Grow();
}

}  // namespace

void PlayerPodiumStandingView::Setup(const PlayerPodiumStandingViewModel& model) {
    playerName->SetLiteralText(model.PlayerName);
    playerPosition->SetText(model.PlayerPosition);
    carName->SetText(model.CarName);
    carPower->SetText(model.CarPower);
    playerPicture->SetSprite(model.PlayerPicture);
    carBrand->SetSprite(model.CarBrand);
    carCategory->SetSprite(model.CarCategory);
    for (const auto& graphic : tierColouredGraphics) graphic->SetColor(model.TierColor);
}

void PlayerOutOfPodiumView::Setup(const PlayerOutOfPodiumViewModel& model) {
    playerName->SetLiteralText(model.PlayerName);
    playerPosition->SetText(model.PlayerPosition);
    playerPicture->SetSprite(model.PlayerPicture);
}

void RacePodiumStandingView::Setup(const RacePodiumStandingViewModel& model) {
    // Without an entry the plate is only hidden; its old texts stay until an entry replaces them.
    outOfPodiumView->SetVisible(model.PlayerOutOfPodium.has_value());
    if (model.PlayerOutOfPodium) outOfPodiumView->Setup(*model.PlayerOutOfPodium);
    // Goes by the cards rather than the model's entries: with two entries the third card is
    // hidden, and a fourth entry would be left out.
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->SetVisible(i < model.Players.size());
        if (i < model.Players.size()) players[i]->Setup(model.Players[i]);
    }
}

// The driver needs a car and a flag, as both are read without a test.
void PodiumRankingItem::Setup(const PodiumModel::DriverInfoModel& driver, const ConfigDatabase& database) {
    const CarItem& car = *driver.deck.Car();
    // Kept for OnClick, which has no other link to the driver, so a row must be set up before its
    // clicks mean anything.
    _publicId = driver.publicId;
    background->SetColor(driver.IsLocalPlayer ? ColorLocalPlayer : ColorOtherPlayers);
    // Drivers without a position, whom the model sorts to the end, get a dash instead of a 0 or a
    // negative number.
    rank->SetText(driver.finalPosition > 0 ? std::to_string(driver.finalPosition) : "–");
    carThumb->SetSprite(CarPicture(car));
    flagThumb->SetSprite(driver.FlagData->sprite);
    racerName->SetLiteralText(driver.playerName);
    carName->SetText(car.Data()->Title());
    categoryThumb->SetSprite(database.GetCarCategory().GetCategoryIcon(car.Data()->config->category));
    // The bare number is enough here because the row has a power caption of its own; the podium
    // cards use PowerText, which adds the word.
    powerRating->SetText(Utils::FormatNumber(database.GetCarPartsData().GetPower(car.CurrentAttributes())));
    totalTime->SetText(driver.TimeText());
}

void BuildRacePodiumStandingView(RacePodiumStandingView& view) {
    const Node ownPlace =
        Widget(BuildPlayerOutOfPodiumView).Into(view.outOfPodiumView).Entering({-60, 0}, 0.5f);
    // Second place stands on the left, the winner in the middle and third on the right. Only the
    // layout is reordered: the players array still goes by place. The bottom row has a fixed
    // height, so the cards stay level whether or not the player's plate shows.
    Compose(view, Column(Gap::Large, Spacer(),
                         Row(Gap::Large, CardSlot(view, 1), CardSlot(view, 0), CardSlot(view, 2)),
                         Row(Gap::None, ownPlace).Height(ButtonHeight)));
}

// The name column starts at no width and grows, taking what the fixed columns leave, so that
// ranks, power and times line up from row to row.
void BuildPodiumRankingItem(PodiumRankingItem& item) {
    Compose(item,
            Plate(Gap::Small, Digits().Width(32).Into(item.rank), Artwork("", {128, 72}).Into(item.carThumb),
                  CountryFlag(48).Into(item.flagThumb),
                  Column(Gap::None, PlayerName().Into(item.racerName),
                         Caption().Wrapping(false).Tint(Colors::Text.WithAlpha(0.6f)).Into(item.carName))
                      .Width(0)
                      .Grow(),
                  Icon("", 36).Into(item.categoryThumb),
                  Column(Gap::None, Caption("car_info.power").Wrapping(false).Tint(Colors::Muted),
                         Digits(TextSize::Body).Into(item.powerRating))
                      .Width(104),
                  Digits(TextSize::Body).Width(168).AlignX(Align::End).Into(item.totalTime))
                .Padding(Gap::Large, 0)
                .MinHeight(80)
                .MaxHeight(108)
                .Grow()
                .Into(item.background)
                .OnClick(item, &PodiumRankingItem::OnClick));
}

}  // namespace velkor
