/*
 * Lays out the loading screen and fills it from a model. The build functions make the widgets and
 * store a reference to each filled one in the view's fields through Into; the Setup methods write
 * through those references, so a view has to be built before it is set up. The pop-up's Setup also
 * makes its racer rows on the spot, building and filling one for each player in the model.
 */
#include "screens/race/cards/race_loading_pop_up_view.h"

#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

void BuildRaceLoadingPlayerView(RaceLoadingPlayerView& row) {
    Compose(row,
            Plate(Gap::Small, Digits().Width(32).Into(row.place), Artwork({}, {144, 80}).Into(row.carImage),
                  Column(Gap::None,
                         Row(12.0f, CountryFlag(40).Into(row.flagImage), PlayerName().Grow().Into(row.name)),
                         Row(12.0f, Artwork({}, {40, 28}).Into(row.categoryImage),
                             Caption().Wrapping(false).Grow().Into(row.carModel)))
                      .Grow(),
                  Icon("icons/trophy", 40), Digits(TextSize::Body).MinWidth(80).Into(row.trophies))
                .Padding(Gap::Large, 0)
                .Height(96)
                .Into(row.background));
}

// The three badges are built whatever the track is like; RaceLoadingPopUpView::Setup then shows
// those whose flag is set. A new badge therefore needs a flag in the model and a line in Setup as
// well as a node here.
Node TrackCard(RaceLoadingPopUpView& view) {
    return Panel(
               Gap::Medium, Title().Into(view.trackName),
               Artwork({}, {536, 302}, Picture::Mode::Cover).Rounded(PanelRadius).Into(view.trackImage),
               Row(Gap::Small, Icon("glyph/loop", 40).Tint(Colors::Accent),
                   Heading("race_loading.laps").Tint(Colors::Muted), Digits().Named("Laps").Into(view.laps)),
               Row(Gap::Tiny, Badge("race_loading.asphalt", Colors::Muted).Into(view.asphaltBadge),
                   Badge("race_loading.mud", Colors::Action).Into(view.mudBadge),
                   Badge("race_loading.inverted", Colors::Accent).Into(view.invertedBadge)))
        .Padding(Gap::Large)
        .Width(600);
}

}  // namespace

void RaceLoadingPlayerView::Setup(const RaceLoadingPlayerModel& model) {
    background->SetColor(model.isPlayer ? Colors::Accent : Colors::Panel);
    carImage->SetSprite(model.carImage);
    flagImage->SetSprite(model.flagImage);
    categoryImage->SetSprite(model.carCategoryImage);
    place->SetText(model.carPosition);
    name->SetLiteralText(model.playerName);
    carModel->SetText(model.carModel);
    trophies->SetText(model.carTrophies);
    // Other racers keep the label colours the row was built with. Nothing here sets ink back to
    // those colours, which suits the pop-up, since it spawns new rows instead of filling old ones
    // again.
    if (!model.isPlayer) return;
    for (const auto& label : {place, name, carModel, trophies}) label->SetColor(Colors::Ink);
}

void RaceLoadingPopUpView::Setup(const RaceLoadingPopUpModel& model) {
    trackName->SetText(model.trackName);
    laps->SetText(model.lapsNumber);
    hint->SetText(model.hint);
    trackImage->SetSprite(model.trackImage);
    trackPreviewImage->SetSprite(model.trackPreviewImage);
    asphaltBadge->SetActive(model.hasAsphalt);
    mudBadge->SetActive(model.hasMud);
    invertedBadge->SetActive(model.isInverted);
    // Rows from an earlier Setup go first, or a second call would add its racers below the old
    // ones.
    playersPanel->DestroyChildren();
    // Without racers the whole panel is switched off, so that the track card stands alone in the
    // centred row.
    playersPanel->Owner().SetActive(!model.players.empty());
    for (const auto& player : model.players) Spawn(*playersPanel, BuildRaceLoadingPlayerView).Setup(player);
}

void BuildRaceLoadingPopUpView(RaceLoadingPopUpView& view) {
    // The preview fills the screen at a quarter of its opacity, so the backdrop shows through and
    // the card stays readable. The ground catches the pointer to keep clicks from what lies
    // beneath.
    const Node ground = Area(Backdrop(), Artwork({}, {}, Picture::Mode::Cover)
                                             .Fill()
                                             .Tint(Color::White.WithAlpha(0.25f))
                                             .Into(view.trackPreviewImage))
                            .CatchesPointer();
    FullScreen(view, SortLayer::PopUp, ground,
               {Column(Gap::Medium,
                       Row(Gap::Margin, TrackCard(view), Column(Gap::Tiny).Width(696).Into(view.playersPanel))
                           .Centered()
                           .Grow(),
                       Plate(Gap::Medium, Icon("glyph/lightbulb", 44).Tint(Colors::SoftCurrency),
                             Body().Grow().Into(view.hint), Heading("general.loading").Tint(Colors::Muted),
                             Spinner(48))
                           .Height(104))});
}

}  // namespace velkor
