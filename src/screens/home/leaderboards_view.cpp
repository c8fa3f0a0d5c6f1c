/*
 * Draws the leaderboard screen and refreshes it from a model. The Build functions create the nodes
 * and bind them into view fields; the Setup methods then write a model into those fields, so a
 * builder has to run before the matching Setup. LeaderboardsView::Setup is the entry point: it
 * switches columns by board type, spawns its rows and selector entries when first needed, and
 * hands each its part of the model. Clicks travel the other way, from a button to its view's Click
 * and on to the callback that the model carried.
 */
#include "screens/home/leaderboards_view.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float RowHeight = 96.0f;
// Used by the rows and by the column header, so that both position cells keep the same width.
constexpr float PositionWidth = 112.0f;
constexpr Color Gold = Color::Hex(0xFFD23F);
constexpr Color Silver = Color::Hex(0xC9D3E3);
constexpr Color Bronze = Color::Hex(0xD9935B);

// The medal places are tested before the player's own colour: a player in 2nd place gets Silver,
// while the same player in 7th gets Accent. Raised is left for the other rows, whose frame
// LeaderboardItemView::Setup hides.
Color PositionColor(int position, bool isSelf) {
    if (position == 1) return Gold;
    if (position == 2) return Silver;
    if (position == 3) return Bronze;
    return isSelf ? Colors::Accent : Colors::Raised;
}

}  // namespace

// A null model and one with Display off both hide the row. The early return leaves the former
// contents and callback in place, so a hidden row still holds old data; Shown therefore reports
// null for it.
void LeaderboardItemView::Setup(const LeaderboardItemModel* model) {
    const bool shown = model && model->Display;
    Owner().SetActive(shown);
    if (!shown) return;
    // Copied because Shown hands the contents out later, when the caller's model may be gone.
    _model = *model;
    const LeaderboardType type = model->LeaderboardType;
    // The board type picks the cells: Leagues shows league and trophies, Cars shows power and
    // trophies, Tracks shows car and time. LeaderboardsView::Setup applies the same choice to the
    // headers, so change the two together.
    leagueGroup->SetActive(type == LeaderboardType::Leagues);
    powerGroup->SetActive(type == LeaderboardType::Cars);
    trophiesGroup->SetActive(type != LeaderboardType::Tracks);
    timeGroup->SetActive(type == LeaderboardType::Tracks);
    // The car cell has a second condition: on a track board it is also hidden when the position is
    // not available, although the header above it stays on.
    carGroup->SetActive(type == LeaderboardType::Tracks && !model->IsPositionNotAvailable);
    // The order of the tests matters: a row set apart from the board gets the stronger 0.35 tint
    // even if IsSelfPlayer is set too, and 0.2 marks the player within the board. Panel is written
    // back explicitly because rows are reused and would otherwise keep an earlier tint.
    background->SetColor(!model->IsLeaderboardPosition ? Colors::Accent.WithAlpha(0.35f)
                         : model->IsSelfPlayer         ? Colors::Accent.WithAlpha(0.2f)
                                                       : Colors::Panel);
    // Position 0, the model's default, falls outside 1 to 3, so a row without a place gets no
    // medal.
    const bool topThree = model->Position >= 1 && model->Position <= 3;
    topThreeFrame->SetActive(topThree || model->IsSelfPlayer);
    // topThreeFrame is held as a plain scene object, so its colour has to be reached through its
    // Graphic component.
    if (Graphic* frame = topThreeFrame->GetComponent<Graphic>())
        frame->SetColor(PositionColor(model->Position, model->IsSelfPlayer));
    positionLabel->SetText(model->PositionText);
    positionLabel->SetColor(topThree ? Colors::Ink : Colors::Text);
    playerImage->SetSprite(model->PlayerImage);
    flag->SetSprite(model->Flag);
    playerName->SetLiteralText(model->PlayerName);
    // On other boards leagueGroup is off, so the league widget may keep what it showed before.
    if (type == LeaderboardType::Leagues)
        leagueView->Setup(model->LeagueIcon, model->SubLeagueString, false, -1);
    trophyAmount->SetText(model->TrophyAmount);
    powerAmountLabel->SetText(model->CarPower);
    carIcon->SetSprite(model->CarIcon);
    carCategoryIcon->SetSprite(model->CarCategoryIcon);
    carNameLabel->SetText(model->CarName);
    carPowerAmountLabel->SetText(model->CarPower);
    timeLabel->SetText(model->Time);
    _publicId = model->PublicId;
    _onClick = model->OnClick;
}

// Serves both the pooled rows of the board and the single external row, so a change here shows in
// both.
void BuildLeaderboardItemView(LeaderboardItemView& row) {
    // The number is a layer beside the block, not a child of it, so hiding topThreeFrame leaves
    // the position readable.
    const Node position = Layers(Block(Colors::Raised).Rounded(PanelRadius).Leaning().Into(row.topThreeFrame),
                                 Digits(TextSize::Heading).Centered().Into(row.positionLabel))
                              .Size(PositionWidth, RowHeight - Gap::Medium);
    // The widths from the car cell onwards (380, 120, 180, 200, 220) repeat those of the headers
    // in BuildLeaderboardsView, as do the medium gap and side padding. The player name grows to
    // take the remaining width, which pushes these columns to the right edge under their headers.
    // The time label is bound twice, as a label and as its own group. Do follows Background
    // because it looks up the Graphic that Setup later recolours.
    Compose(
        row,
        Row(Gap::Medium, position, Layers(Disc(Colors::Raised, 72.0f), Icon("", 64).Into(row.playerImage)),
            CountryFlag(56).Into(row.flag), PlayerName(TextSize::Body).Grow().Into(row.playerName),
            Row(Gap::Tiny, Icon("", 40).Into(row.carCategoryIcon),
                Artwork("", {120.0f, 56.0f}).Into(row.carIcon),
                Column(Gap::None, Caption().Wrapping(false).Into(row.carNameLabel),
                       Row(Gap::Tiny, Icon("glyph/bolt", 24), Caption().Into(row.carPowerAmountLabel))))
                .Width(380.0f)
                .Into(row.carGroup),
            Layers(Widget(BuildLeagueView).Into(row.leagueView)).Width(120.0f).Into(row.leagueGroup),
            Row(Gap::Tiny, Icon("glyph/bolt", 32), Digits(TextSize::Heading).Into(row.powerAmountLabel))
                .Width(180.0f)
                .Into(row.powerGroup),
            Row(Gap::Tiny, Icon("icons/trophy", 40), Digits(TextSize::Heading).Into(row.trophyAmount))
                .Width(200.0f)
                .Into(row.trophiesGroup),
            Digits(TextSize::Heading).Width(220.0f).Into(row.timeLabel).Into(row.timeGroup))
            .Padding(Gap::Medium, Gap::Tiny)
            .Height(RowHeight)
            .Background(Colors::Panel)
            .Do([&row](UIRect& rect) { row.background = *rect.Owner().GetComponent<Graphic>(); })
            .OnClick(row, &LeaderboardItemView::Click));
}

// Remembers the selection so that Click can ignore a tab whose board is already showing.
void LeaderboardTypeButtonView::Setup(const LeaderboardTypeButtonModel& model) {
    _selected = model.IsSelected;
    _onClick = model.OnClick;
    button->SetSelected(model.IsSelected);
}

void LeaderboardTrackView::Setup(const LeaderboardTrackModel& model) {
    _id = model.TrackId;
    _onClick = model.OnClick;
    button->SetSelected(model.IsSelected);
    trackName->SetText(model.TrackName);
    thumbnail->SetSprite(model.TrackImage);
    asphaltGroup->SetActive(model.HasAsphalt);
    mudGroup->SetActive(model.HasMud);
    invertedGroup->SetActive(model.IsInverted);
}

// Selected and blocked cars both refuse clicks, but look different: the selected one has its
// button marked, the blocked one has a faded picture under a lock.
void LeaderboardCarSelectionView::Setup(const LeaderboardCarSelectionModel& model) {
    _id = model.CarId;
    _onClick = model.OnClick;
    _clickable = !model.IsSelected && !model.IsBlocked;
    button->SetSelected(model.IsSelected);
    carName->SetText(model.CarName);
    carImage->SetSprite(model.CarImage);
    // White leaves the picture's own colours as they are. It is set for unblocked cars too, so
    // that an entry recovers once its car is no longer blocked.
    carImage->SetColor(model.IsBlocked ? Color::White.WithAlpha(0.35f) : Color::White);
    lock->SetActive(model.IsBlocked);
}

namespace {

// The three road icons are bound as groups, so LeaderboardTrackView::Setup can show them in any
// combination.
void BuildTrackEntry(LeaderboardTrackView& entry) {
    Compose(entry, StyledButton(ButtonKind::Secondary,
                                {Artwork("", {96.0f, 56.0f}).Into(entry.thumbnail),
                                 Caption().Tint(Colors::Text).Wrapping(false).Into(entry.trackName),
                                 Row(Gap::None, Icon("glyph/add_road", 24).Into(entry.asphaltGroup),
                                     Icon("glyph/landscape", 24).Into(entry.mudGroup),
                                     Icon("glyph/swap_horiz", 24).Into(entry.invertedGroup))})
                       .Named("Track")
                       .Into(entry.button)
                       .OnClick(entry, &LeaderboardTrackView::Click));
}

void BuildCarEntry(LeaderboardCarSelectionView& entry) {
    Compose(entry, StyledButton(ButtonKind::Secondary,
                                {Layers(Artwork("", {120.0f, 56.0f}).Into(entry.carImage),
                                        Icon("glyph/lock", 32).Into(entry.lock)),
                                 Caption().Tint(Colors::Text).Wrapping(false).Into(entry.carName)})
                       .Named("Car")
                       .Into(entry.button)
                       .OnClick(entry, &LeaderboardCarSelectionView::Click));
}

// Adds the type button's own component to a themed tab and stores it in the given Ref. The
// callback captures that component by reference, which holds because it sits on the same object as
// the button that calls it.
Node TypeTab(const char* key, const char* icon, Ref<LeaderboardTypeButtonView>& into) {
    return Tab(key, icon).Do([&into](UIRect& rect) {
        LeaderboardTypeButtonView& tab = rect.Owner().AddComponent<LeaderboardTypeButtonView>();
        tab.button = *rect.Owner().GetComponent<Button>();
        tab.button->Clicked.Connect([&tab] { tab.Click(); });
        into = tab;
    });
}

Node Header(const char* key, float width) {
    return Caption(key).Tint(Colors::Muted).Wrapping(false).Width(width);
}

}  // namespace

// Can be called again with every new model: children are spawned when their list is still empty
// and refilled afterwards, so a refresh does not rebuild the screen.
void LeaderboardsView::Setup(const LeaderboardsViewModel& model) {
    const LeaderboardType type = model.LeaderboardType;
    // The spinner depends on IsLoading alone; the rows are filled or hidden below whether it shows
    // or not.
    loadingGroup->SetActive(model.IsLoading);
    carGroup->SetActive(type == LeaderboardType::Tracks);
    timeGroup->SetActive(type == LeaderboardType::Tracks);
    leagueGroup->SetActive(type == LeaderboardType::Leagues);
    powerRatingGroup->SetActive(type == LeaderboardType::Cars);
    trophiesGroup->SetActive(type != LeaderboardType::Tracks);
    globalButtonView->Setup(model.GlobalButtonModel);
    regionButtonView->Setup(model.RegionButtonModel);
    leaguesButtonView->Setup(model.LeaguesButtonModel);
    carsButtonView->Setup(model.CarsButtonModel);
    tracksButtonView->Setup(model.TracksButtonModel);
    trackSelectionGroup->SetActive(type == LeaderboardType::Tracks);
    // An empty list spawns nothing, so the next Setup tries again. Later calls reuse the entries
    // made here.
    if (_tracks.empty()) {
        for (size_t i = 0; i < model.LeaderboardTrackItems.size(); ++i)
            _tracks.emplace_back(Spawn(*trackSelectionContent, BuildTrackEntry));
    }
    // The smaller of the two sizes keeps the index inside both the entries and the model.
    for (size_t i = 0; i < std::min(_tracks.size(), model.LeaderboardTrackItems.size()); ++i)
        _tracks[i]->Setup(model.LeaderboardTrackItems[i]);
    carSelectionGroup->SetActive(type == LeaderboardType::Cars);
    if (_cars.empty()) {
        for (size_t i = 0; i < model.LeaderboardCarSelectionItems.size(); ++i)
            _cars.emplace_back(Spawn(*carSelectionContent, BuildCarEntry));
    }
    for (size_t i = 0; i < std::min(_cars.size(), model.LeaderboardCarSelectionItems.size()); ++i)
        _cars[i]->Setup(model.LeaderboardCarSelectionItems[i]);
    // The rows are made once, to the fixed number Rows, whatever the length of the first list.
    if (_rows.empty()) {
        for (int i = 0; i < Rows; ++i)
            _rows.emplace_back(Spawn(*leaderboardsContent, BuildLeaderboardItemView));
    }
    // Points into the model for the length of this call; each shown row copies its item.
    const auto* items = model.LeaderboardsItems ? &*model.LeaderboardsItems : nullptr;
    // Rows past the end of the list get null and hide. With 37 items, rows 0 to 36 are filled and
    // 37 to 99 are hidden; with no list at all, the whole board is hidden. Items beyond the
    // hundredth have no row.
    for (size_t i = 0; i < _rows.size(); ++i)
        _rows[i]->Setup(items && i < items->size() ? &(*items)[i] : nullptr);
    leaderboardsExternalItem->Setup(model.LeaderboardExternalItem ? &*model.LeaderboardExternalItem
                                                                  : nullptr);
}

// Binds the view's fields, which LeaderboardsView::Setup uses without checks, so a field added
// there needs a node here.
void BuildLeaderboardsView(LeaderboardsView& view) {
    const Node tabs =
        Row(Gap::Small, TypeTab("leaderboards.leagues", "glyph/military_tech", view.leaguesButtonView),
            TypeTab("leaderboards.cars", "glyph/directions_car", view.carsButtonView),
            TypeTab("leaderboards.tracks", "glyph/route", view.tracksButtonView), Spacer(),
            TabButton("leaderboards.global", "glyph/public").Into(view.globalButtonView),
            TabButton("leaderboards.region", "glyph/flag").Into(view.regionButtonView));
    // Only the player header grows. It spans the picture, flag and name of a row, which have no
    // headers of their own.
    const Node headers = Row(Gap::Medium, Header("leaderboards.position", PositionWidth),
                             Header("leaderboards.player", 0.0f).Grow(),
                             Header("leaderboards.car", 380.0f).Into(view.carGroup),
                             Header("leaderboards.league", 120.0f).Into(view.leagueGroup),
                             Header("leaderboards.power", 180.0f).Into(view.powerRatingGroup),
                             Header("leaderboards.trophies", 200.0f).Into(view.trophiesGroup),
                             Header("leaderboards.time", 220.0f).Into(view.timeGroup))
                             .Padding(Gap::Medium, 0.0f);
    // The spinner is layered over the list, so showing it does not move the rows.
    const Node board = Layers(VerticalScroll(Column(Gap::Tiny).Into(view.leaderboardsContent)).Grow(),
                              Spinner().At(Anchor::Center).Into(view.loadingGroup))
                           .Grow();
    // The external row is placed after the board and outside its scroll area, so it stays in view
    // while the list moves.
    Page(view, Column(Gap::Small,
                      Row(Gap::Medium, BackButton().OnClick(view, &LeaderboardsView::BackClicked),
                          Title("leaderboards.title"), Spacer(),
                          IconButton("glyph/info").OnClick(view, &LeaderboardsView::InfoClicked)),
                      tabs,
                      HorizontalScroll(Row(Gap::Small).Into(view.trackSelectionContent))
                          .Height(ButtonHeight)
                          .Into(view.trackSelectionGroup),
                      HorizontalScroll(Row(Gap::Small).Into(view.carSelectionContent))
                          .Height(ButtonHeight)
                          .Into(view.carSelectionGroup),
                      headers, board, Widget(BuildLeaderboardItemView).Into(view.leaderboardsExternalItem)));
}

}  // namespace velkor
