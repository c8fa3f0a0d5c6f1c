/*
 * Builds the map screen's widgets and fills them from view models: the markers over the tours, the
 * trophy labels on the line, the bottom bar and the tour card. A Build function lays out the nodes
 * and binds them to a view's references, so it must run before that view's Setup, which writes
 * through them. Presses travel the other way: a marker, the bar or the card raises an event, and
 * TourMapView raises its own in turn for its subscribers. TourMapView::Setup may run many times;
 * it replaces the markers and their subscriptions but connects the bar and the card once.
 */
#include "progression/tour_map/tour_map_views.h"

#include <algorithm>

#include "art/map/map_camera_controller.h"
#include "art/map/tour_map.h"
#include "data/cars/car_item.h"
#include "engine/animation/motions.h"
#include "engine/canvas/controls/pointer_handler.h"
#include "engine/canvas/ui_motions.h"
#include "foundation/text/formatting.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"
#include "ui/widgets/layout/place_ui_element_at_world_position.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float FocusDelaySeconds = 0.5f;
constexpr float FocusGrowSeconds = 0.2f;
constexpr float FocusScale = 1.5f;
constexpr float FocusPunchSeconds = 0.5f;
constexpr float DimmedAlpha = 0.7f;
/// m along the world's forward from the car's tour anchor: the marker sits a little under the middle, which
/// leaves the next tour's marker room under the top bar.
constexpr Vector3 CenterOffset{0.0f, 0.0f, 5.0f};

constexpr float TrackTileWidth = 304.0f;
constexpr float TrackNameHeight = 2.0f * 44.0f;  ///< two lines of a heading
/// The tour card shows every track of the largest tour at once, in rows of three smaller tiles: a list that
/// scrolls reads as the whole tour when only its first two fit.
constexpr int CardTrackColumns = 3;
/// Two lines of a caption for the name: one line at one size for every name would cut some of the longer
/// ones, and a line that shrinks to each name sets neighbouring tiles in different sizes.
constexpr float CardTrackNameHeight = 60.0f;
constexpr Vector2 CardTrackTile{208.0f, 128.0f + CardTrackNameHeight};
constexpr Vector2 CardTrackPicture{192.0f, 100.0f};
// Three tiles, the two gaps between them and the padding on both sides: 3 * 208 = 624, plus the
// gaps and padding.
constexpr float TourPopUpWidth =
    CardTrackColumns * CardTrackTile.x + (CardTrackColumns - 1) * Gap::Tiny + 2.0f * Gap::Medium;

/// Hands a marker its presses, which a drag of the map cancels.
class MarkerPress final : public PointerHandler {
public:
    explicit MarkerPress(TourInfoMapView& marker) : _marker(marker) {}

    void OnPointerDown(const PointerEvent& event) override { _marker->OnPointerDown(event.position); }
    // The distance check must come first: CancelClick forgets a press that ended too far away, and
    // OnPointerUp then finds nothing to click. In the other order a drag across the map would
    // count as a click.
    void OnPointerUp(const PointerEvent& event) override {
        _marker->CancelClick(event.position);
        _marker->OnPointerUp();
    }

private:
    Ref<TourInfoMapView> _marker;
};

void BuildTourInfoMapView(TourInfoMapView& view) {
    // Both rings are layered in one spot of a fixed size. Setup shows the larger for the current
    // tour and the smaller for the others, so switching them does not move the labels beside the
    // badge.
    const Node badge =
        Layers(Disc(Colors::Glass, 132).Outlined(Colors::SoftCurrency, 6).Into(view.currentTourPanel),
               Disc(Colors::Glass, 112).Outlined(Colors::Raised, 4).Into(view.carsRegular),
               Icon({}, 88).Into(view.tourIcon))
            .Size(132);
    const Node trophies =
        Pill(Gap::Tiny, Icon("icons/trophy", 28), Digits(TextSize::Caption).Into(view.tourTrophies))
            .Into(view.tourTrophiesBg);
    const Node carCount = Pill(Gap::Tiny, Icon("glyph/directions_car", 28),
                               Layers(Digits(TextSize::Caption).Into(view.cars),
                                      Digits(TextSize::Caption).Into(view.carsCurrentTour)));
    // The counts stand beside the badge, not under it, so that a marker is no taller than its badge and two
    // tours' markers fit between the bars.
    Compose(view, Column(Gap::Tiny, Icon("glyph/check_circle", 36).Tint(Colors::Good).Into(view.behind),
                         Row(Gap::Tiny, badge, Column(Gap::Tiny, trophies, carCount).AlignX(Align::Start))
                             .Into(view.animatedPanel))
                      .AlignX(Align::Center)
                      .Opacity(1.0f)
                      .Into(view.canvasGroup)
                      .Do([&view](UIRect& rect) {
                          rect.Owner().SetTag(MapCameraController::DragThroughTag);
                          rect.Owner().AddComponent<MarkerPress>(view);
                      }));
}

/// One of three places side by side, so that the pop-up stays clear of the bottom bar.
void BuildRewardRow(TourMapPopUpRewardView& row) {
    Compose(row, Column(Gap::Tiny, Heading().FontSize(TextSize::Body).Into(row.positionLabel),
                        Row(Gap::Tiny, Icon({}, 40).Into(row.chestIcon), Icon("icons/trophy", 28),
                            Digits(TextSize::Body).Into(row.trophyAmountLabel)))
                     .Centered()
                     .Padding(Gap::Tiny)
                     .Background(Colors::Raised)
                     .Grow());
}

// Binds the whole pill to the group, so hiding the group takes the text and its background away
// together.
Node Flag(std::string key, Color color, Ref<SceneObject>& group) {
    return Pill(Gap::Tiny, Caption(std::move(key)).Tint(color)).Into(group);
}

}  // namespace

// A track.

void TourDetailsTrackView::Setup(const TourDetailsTrackModel& model) {
    // Works for tiles of either builder below, because both bind the same seven references. A new
    // reference used here has to be bound in both.
    trackNameLabel->SetText(model.trackName);
    lapsNumberLabel->SetText(model.numberOfLaps);
    trackImage->SetSprite(model.trackImage);
    // Switched both ways, so a tile that is set up again with a badge shows it once more.
    trackImage->Owner().SetActive(!model.trackImage.empty());
    trackPreviewImage->SetSprite(model.trackPreviewImage);
    asphaltGroup->SetActive(model.hasAsphalt);
    mudGroup->SetActive(model.hasMud);
    invertedGroup->SetActive(model.isInverted);
}

void BuildTourDetailsTrackView(TourDetailsTrackView& view) {
    Compose(view,
            Card(Gap::Tiny,
                 Layers(Artwork({}, {280, 158}, Picture::Mode::Cover).Into(view.trackPreviewImage),
                        Icon({}, 72).At(Anchor::TopRight, {-Gap::Tiny, -Gap::Tiny}).Into(view.trackImage)),
                 // Two lines for every name, so that a long one wraps at the size of the others.
                 Heading().Wrapping().AlignY(Align::Start).Height(TrackNameHeight).Into(view.trackNameLabel),
                 Row(Gap::Tiny, Icon("glyph/flag", 28), Caption().Into(view.lapsNumberLabel), Spacer(),
                     Icon("glyph/add_road", 28).Into(view.asphaltGroup),
                     Icon("glyph/landscape", 28).Into(view.mudGroup),
                     Icon("glyph/swap_horiz", 28).Into(view.invertedGroup)))
                .Width(TrackTileWidth)
                .Padding(Gap::Small));
}

/// The smaller tile of the tour card, with the same parts as the details' one: its surfaces lie on the
/// picture, and its laps follow the name.
void BuildTourCardTrackView(TourDetailsTrackView& view) {
    // The three icons share one darkened strip, which sets them apart from the picture they lie
    // on.
    const Node surfaces = Row(Gap::None, Icon("glyph/add_road", 24).Into(view.asphaltGroup),
                              Icon("glyph/landscape", 24).Into(view.mudGroup),
                              Icon("glyph/swap_horiz", 24).Into(view.invertedGroup))
                              .Background(Colors::Ink.WithAlpha(0.6f), Gap::Tiny)
                              .Padding(2.0f, 2.0f)
                              .At(Anchor::BottomLeft, {Gap::Tiny, Gap::Tiny});
    Compose(view,
            Card(Gap::Tiny,
                 Layers(Artwork({}, CardTrackPicture, Picture::Mode::Cover).Into(view.trackPreviewImage),
                        Icon({}, 48).At(Anchor::TopRight, {-Gap::Tiny, -Gap::Tiny}).Into(view.trackImage),
                        surfaces),
                 Row(Gap::Tiny,
                     Caption()
                         .Configure<Label>([](Label& label) { label.SetSmallestScale(1.0f); })
                         .Grow()
                         .Into(view.trackNameLabel),
                     Icon("glyph/flag", 24), Caption().Into(view.lapsNumberLabel))
                     .Height(CardTrackNameHeight))
                .Size(CardTrackTile.x, CardTrackTile.y)
                .Padding(Gap::Tiny));
}

// The tour pop-up.

void TourMapPopUpRewardView::Setup(const TourDetailsRewardModel& model) {
    // Of the prize just the sprite is shown here; the model's reward name, amount and position
    // suffix are not read.
    positionLabel->SetText(model.position);
    chestIcon->SetSprite(model.rewardSprite);
    chestIcon->Owner().SetActive(!model.rewardSprite.empty());
    trophyAmountLabel->SetText(model.earnedTrophies);
}

void TourMapPopUpView::Setup(const TourMapPopUpModel& model) {
    // The flags are independent: the model decides which are on, and several can show side by
    // side. Nothing here ranks them or derives one from another.
    currentTourGroup->SetActive(model.isCurrentTour);
    carNotEligibleGroup->SetActive(model.isCarNotEligible);
    noCarEligibleGroup->SetActive(model.isNoCarEligible);
    tourLockedGroup->SetActive(model.isTourLocked);
    tourCompletedGroup->SetActive(model.isTourCompleted);
    lockGroup->SetActive(model.displayLock);
    carGroup->SetActive(model.displayCar);
    carNumberLabel->SetText(model.numberOfCars);
    tourInfoLabel->SetText(model.tourInfoTitle);
    tourBadge->SetSprite(model.tourIcon);
    // The view is reused from tour to tour, so the list goes back to its top instead of staying
    // where the last tour's was left.
    trackItemsScrollRect->SetOffset(0.0f);
    // Without this the earlier tour's tiles would stay in the grid in front of the new ones.
    trackItemsPanel->DestroyChildren();
    for (const TourDetailsTrackModel& track : model.tracks)
        Spawn(*trackItemsPanel, BuildTourCardTrackView).Setup(track);
    // As tall as its rows, so that a short tour leaves no gap above the rewards.
    const int trackRows =
        std::max(1, (static_cast<int>(model.tracks.size()) + CardTrackColumns - 1) / CardTrackColumns);
    // The division rounds up to whole rows: 4 tracks give (4 + 2) / 3 = 2 rows. Their height is
    // two tiles, 2 * 188 = 376, plus one gap, since the gap after the last row is taken off again.
    // A tour without tracks still gets the height of one row.
    trackItemsScrollRect->GetRect().SetHeight(static_cast<float>(trackRows) * (CardTrackTile.y + Gap::Tiny) -
                                              Gap::Tiny);
    // Rows past the rewards keep what they showed.
    const size_t rows = std::min(model.rewards.size(), tourMapPopUpRewardViews.size());
    // Rewards beyond the rows are dropped: five rewards fill the three rows that the builder
    // makes.
    for (size_t i = 0; i < rows; ++i) tourMapPopUpRewardViews[i]->Setup(model.rewards[i]);
}

void BuildTourMapPopUpView(TourMapPopUpView& view) {
    Node rewards = Row(Gap::Tiny).FillWidth().Into(view.rewardItemsPanel);
    // The rows enter the vector in the order they are built, and Setup pairs them with the rewards
    // by index, so the first reward lands in the leftmost place.
    for (int i = 0; i < 3; ++i) rewards.Add(Widget(BuildRewardRow).Into(view.tourMapPopUpRewardViews));
    const Node flags = Row(Gap::Tiny, Flag("tour_map.current_tour", Colors::Good, view.currentTourGroup),
                           Flag("tour_map.car_not_eligible", Colors::Danger, view.carNotEligibleGroup),
                           Flag("tour_map.no_car_eligible", Colors::Muted, view.noCarEligibleGroup),
                           Flag("tour_map.tour_locked", Colors::Muted, view.tourLockedGroup),
                           Flag("tour_map.tour_completed", Colors::Accent, view.tourCompletedGroup));
    // The list's height of one tile is a starting value that Setup replaces once it knows the
    // tracks. The two buttons just raise events: the card does not hide itself, so closing it is
    // up to the subscriber.
    Compose(
        view,
        Panel(Gap::Small,
              Row(Gap::Small, Icon({}, 96).Into(view.tourBadge),
                  Column(Gap::Tiny, Heading().Into(view.tourInfoLabel), flags).Grow(),
                  Icon("glyph/lock", 48).Tint(Colors::Muted).Into(view.lockGroup),
                  IconButton("glyph/info").Named("tour_map.details").OnClick([&view] { view.InfoClicked(); }),
                  Pill(Gap::Tiny, Icon("glyph/directions_car", 32),
                       Digits(TextSize::Body).Into(view.carNumberLabel))
                      .Into(view.carGroup)),
              VerticalScroll(Grid(CardTrackColumns, CardTrackTile, Gap::Tiny).Into(view.trackItemsPanel))
                  .Height(CardTrackTile.y)
                  .Into(view.trackItemsScrollRect),
              rewards)
            .Width(TourPopUpWidth)
            .Padding(Gap::Medium)
            .Add(CloseButton().OnClick([&view] { view.CloseClicked(); })));
}

// A marker.

void TourInfoMapView::Setup(const TourInfoMapModel& model) {
    // Meant to run once on a freshly spawned marker, as TourMapView does, because the active flag
    // and the dimming are set in one direction and not taken back.
    SetupTourTrophiesBg(model);
    _tourId = model.id;
    tourIcon->SetSprite(model.tourIcon);
    cars->SetText(std::to_string(model.cars));
    carsCurrentTour->SetText(std::to_string(model.cars));
    behind->SetActive(model.behind);
    // A marker that is neither before nor beyond the car's tour is the current one, so two false
    // flags select the larger ring, full opacity and the animation below.
    carsRegular->SetActive(model.after || model.behind);
    currentTourPanel->SetActive(!model.after && !model.behind);
    if (model.after || model.behind) {
        canvasGroup->SetAlpha(DimmedAlpha);
        return;
    }
    // The current tour draws the eye, and then opens its pop-up by itself.
    _isActiveTour = true;
    // The steps run one after another: a wait until 0.5 s, growth to 1.5 times the size until 0.7
    // s, a shake until 1.2 s, and then the click. The click skips the pointer checks, since no
    // press came before it, and it sends _tourId, which therefore has to be set above.
    _focus = Tween::Sequence(*animatedPanel)
                 .AppendInterval(FocusDelaySeconds)
                 .Append(ScaleTo(*animatedPanel, FocusScale, FocusGrowSeconds).SetEase(Ease::OutBack))
                 .Append(Punch(ScaleOf(*animatedPanel), {0.2f, 0.2f, 0.2f}, FocusPunchSeconds, 2, 1.0f))
                 .OnComplete([this] { TourInfoClicked(); });
    _focus.Play();
}

void TourInfoMapView::SetupTourTrophiesBg(const TourInfoMapModel& model) {
    // Takes the colour from the model but keeps the alpha that the pill already has, so the
    // background stays as see-through as it was built.
    tourTrophiesBg->SetColor(model.trophiesBgColor.WithAlpha(tourTrophiesBg->GetColor().a));
    tourTrophies->SetText(model.trophies);
}

void TourInfoMapView::CancelClick(Vector2 position) {
    // A move of (12, 12) is about 17 long and cancels the click, while (10, 10) is about 14 and
    // still counts. MarkerPress asks on release alone, so a drag that returns close to its start
    // is a click too.
    if (_pointerDownPos && Distance(*_pointerDownPos, position) >= DragCancelPixels) _pointerDownPos.reset();
}

void TourInfoMapView::OnPointerUp() {
    // Tests and clears the press in one step, so one press gives at most one click. A release
    // without a press, or after CancelClick dropped it, does nothing.
    if (!std::exchange(_pointerDownPos, std::nullopt)) return;
    TourInfoClicked();
}

// The bottom bar.

void TourMapBottomView::SetupMapView(const CarThumbnailViewModel& card) {
    // The state with no tour picked: the screen car's card stands alone, and SetupTourSelected
    // brings the plate and its contents back.
    whitePanel->SetActive(false);
    selectedCarThumb->Setup(card);
    selectedCarThumb->SetClickListener(
        [this](const CarThumbnailViewModel& card) { OnThumbnailPressed(card); });
    selectedCarThumb->Owner().SetActive(true);
    serviceView->Owner().SetActive(false);
    notEligible->SetActive(false);
    eligibleCarThumb->Owner().SetActive(false);
    playButton->Owner().SetActive(false);
}

void TourMapBottomView::SetupTourSelected(const CarThumbnailViewModel& card, const ServiceViewModel& service,
                                          int tour, const std::string& fee,
                                          const CarThumbnailViewModel* eligibleCard) {
    whitePanel->SetActive(true);
    selectedCarThumb->Setup(card);
    selectedCarThumb->SetClickListener(
        [this](const CarThumbnailViewModel& card) { OnThumbnailPressed(card); });
    selectedCarThumb->Owner().SetActive(true);
    serviceView->Setup(service);
    // This one comparison picks the layout. With the car in tour 2 and tour 2 picked, the bar
    // shows the service view and the play button; with tour 3 picked it shows the notice instead.
    const bool inTour = tour == card.tour;
    serviceView->Owner().SetActive(inTour);
    notEligible->SetActive(!inTour);
    eligibleCarThumb->Owner().SetActive(!inTour && eligibleCard);
    // A null eligibleCard means that there is no other car to offer, and the notice then stands
    // without a card.
    if (!inTour && eligibleCard) {
        eligibleCarThumb->Setup(*eligibleCard);
        eligibleCarThumb->SetClickListener(
            [this](const CarThumbnailViewModel& card) { OnEligibleThumbnailPressed(card); });
    }
    // Kept after Setup because OnUpdate goes on asking this car about its fuel.
    _currentCar = service.car;
    playButton->Owner().SetActive(inTour);
    serviceFee->SetText(fee);
    // Without a car, or with one that needs refuelling, the button stays disabled. OnUpdate can
    // enable it later, but just for a car that is there.
    playButton->SetInteractable(_currentCar && !_currentCar->NeedsRefuelling());
}

void TourMapBottomView::OnUpdate() {
    // A tank that fills while the bar is shown lets the player race; nothing here takes that back.
    if (_currentCar && !playButton->IsInteractable() && !_currentCar->NeedsRefuelling())
        playButton->SetInteractable(true);
    // Subscribes on the first update and keeps the subscription. Without the check every frame
    // would add another, and one press on refuel would be passed on many times.
    if (!_refuel) _refuel = serviceView->OnRefuelClicked.Subscribe([this] { OnRefuelClicked(); });
}

// The screen.

void TourMapView::ConnectRelays() {
    // Setup calls this each time, and the exchange lets just the first call through. A second
    // round of subscriptions would pass every press on twice, so one press on play would raise two
    // events.
    if (std::exchange(_relaysConnected, true)) return;
    TourMapBottomView& bottom = *tourMapBottomView;
    _relays += bottom.OnRefuelClicked.Subscribe([this] { OnRefuelClicked(); });
    _relays += bottom.OnClickButtonPlay.Subscribe([this] { OnClickButtonPlay(); });
    _relays += bottom.ThumbnailPressedEvent.Subscribe([this](UniqueId car) { ThumbnailPressedEvent(car); });
    _relays += bottom.EligibleThumbnailPressedEvent.Subscribe(
        [this](UniqueId car) { EligibleThumbnailPressedEvent(car); });
    _relays += tourMapPopUpView->OnCloseClicked.Subscribe([this] { OnTourMapPopUpCloseClicked(); });
    _relays += tourMapPopUpView->OnInfoClicked.Subscribe([this] { OnTourMapPopUpInfoClicked(); });
}

// Measures the trophies above the tour's minimum as a share of the way to the next tour's. With
// minimums of 0, 100 and 300, a car in tour 1 with 150 trophies is 50 into a span of 200, which
// gives {1, 0.25}. The tour index must not be negative.
std::pair<int, float> TrophiesLinePosition(const std::vector<TourMapViewModel::TourModel>& tours, int tour,
                                           int trophies) {
    // The last tour has no next minimum to measure against, so its cars stand at its start
    // whatever their trophies. The cast comes before the subtraction so that an empty list gives
    // -1 instead of wrapping round to a huge number.
    if (tour >= static_cast<int>(tours.size()) - 1) return {tour, 0.0f};
    int above = trophies - tours[static_cast<size_t>(tour)].minTrophies;
    // A car below its tour's minimum is placed on the segment before: with the minimums above, 80
    // trophies in tour 1 give {0, 0.8}. It steps back once at most and the share is not clamped,
    // so it can be negative for a car further down, or above 1 for one past the next minimum.
    if (above < 0 && tour > 0) {
        --tour;
        above = trophies - tours[static_cast<size_t>(tour)].minTrophies;
    }
    // Two neighbouring tours with the same minimum make a span of zero, which the next line turns
    // into a share of 0 instead of dividing by it.
    const int span =
        tours[static_cast<size_t>(tour) + 1].minTrophies - tours[static_cast<size_t>(tour)].minTrophies;
    return {tour, span != 0 ? static_cast<float>(above) / static_cast<float>(span) : 0.0f};
}

UIRect& TourMapView::GetActiveTourRect() const {
    for (const Ref<TourInfoMapView>& marker : _tourInfos)
        if (marker && marker->IsActiveTour()) return marker->GetRect();
    // Reached before the first Setup, after a Setup without a map or camera, or when the car's
    // tour has no marker.
    throw std::logic_error("the map has no current tour");
}

void TourMapView::Setup(const TourMapViewModel& model) {
    ConnectRelays();
    // Lets go of the old markers' events before the markers are destroyed below; the loop that
    // spawns the new ones fills the list again.
    _markerPresses.Clear();
    const CarThumbnailViewModel& card = model.carThumbnailViewModel;
    // Comes before the early return, so the bar shows the car even when there is no map or camera
    // to place markers with.
    tourMapBottomView->SetupMapView(card);
    // The spots and markers made by the previous Setup are removed one by one, and both lists are
    // emptied, or they would pile up with each call. The null checks pass over references that no
    // longer hold an object.
    for (const Ref<SceneObject>& object : _spawnedObjects)
        if (object) object->Destroy();
    for (const Ref<TourInfoMapView>& marker : _tourInfos)
        if (marker) marker->Owner().Destroy();
    _spawnedObjects.clear();
    _tourInfos.clear();
    if (!model.tourMap || !model.camera) return;
    TourMap& map = *model.tourMap;
    Camera& camera = model.camera->GetCamera();

    // Ties an interface element to a point in the world through an empty object placed there. The
    // two trophy labels outlive a Setup, so the component that follows the spot is looked up first
    // and added just once; it is then pointed at the new spot.
    const auto follow = [&](UIRect& rect, Vector3 position) {
        SceneObject& spot = SceneObject::Create("Trophies spot");
        spot.GetTransform().SetPosition(position);
        _spawnedObjects.emplace_back(spot);
        auto* place = rect.Owner().GetComponent<PlaceUIElementAtWorldPosition>();
        if (!place) place = &rect.Owner().AddComponent<PlaceUIElementAtWorldPosition>();
        place->Setup(spot, camera);
    };
    const auto [tour, ratio] = TrophiesLinePosition(model.tours, card.tour, card.carTrophies);
    map.SetTrophyLineToPosition(tour, ratio);
    follow(*currentTrophiesRect, map.GetPositionForTour(tour, ratio));
    currentTrophies->SetText(Utils::FormatNumber(card.carTrophies));

    // The best car is placed by its own tour, which can differ from the screen car's, so both can
    // stand on different segments.
    const auto [bestTour, bestRatio] =
        TrophiesLinePosition(model.tours, card.maxCurrentTrophiesCarTour, card.maxCurrentTrophies);
    follow(*maxTrophiesRect, map.GetPositionForTour(bestTour, bestRatio));
    // Compares the trophies, not the cars: when they are equal one label is enough, even if
    // another car holds the same number.
    const bool same = card.carTrophies == card.maxCurrentTrophies;
    maxTrophiesRect->Owner().SetActive(!same);
    if (!same) {
        maxTrophies->SetText(Utils::FormatNumber(card.maxCurrentTrophies));
        maxTrophiesCarThumb->SetSprite(card.maxCurrentTrophiesCarThumbnail);
    }

    // Tours and map anchors are paired by index, and the shorter list ends the loop: six tours on
    // a map with five anchors give five markers.
    for (size_t c = 0; c < model.tours.size() && c < map.Tours().size(); ++c) {
        TourInfoMapView& marker = Spawn(*mapContent, BuildTourInfoMapView);
        marker.Owner().AddComponent<PlaceUIElementAtWorldPosition>().Setup(map.Tours()[c]->Owner(), camera);
        // Works on a copy, because the two flags are set here and replace whatever the model
        // carried. With the car in tour 2, markers 0 and 1 are behind, 2 is neither and so
        // current, and 3 onwards are after.
        TourInfoMapModel info = model.tours[c].tourInfoModel;
        info.after = card.tour < static_cast<int>(c);
        info.behind = static_cast<int>(c) < card.tour;
        marker.Setup(info);
        // Subscribing after the marker's Setup loses nothing, since the current marker does not
        // press itself until its animation has ended.
        _markerPresses += marker.OnTourInfoClicked.Subscribe([this](UniqueId id) { OnTourClicked(id); });
        _tourInfos.emplace_back(marker);
    }
    // Keeps the camera on an existing anchor: on a map of five tours, a car's tour of 7 becomes 4
    // and -1 becomes 0. The map must have at least one tour.
    const size_t current =
        static_cast<size_t>(std::clamp(card.tour, 0, static_cast<int>(map.Tours().size()) - 1));
    model.camera->CenterOn(map.Tours()[current]->GetTransform().Position() + CenterOffset);
}

void BuildTourMapView(TourMapView& view) {
    // The plus turns the lambda into a plain function pointer, which works just as long as it
    // captures nothing. The bar's parts are therefore reached through its own parameter and not
    // through the screen's view.
    Node bottom =
        Widget(+[](TourMapBottomView& bar) {
            const Node play =
                StyledButton(ButtonKind::Primary,
                             {Heading("tour_map.play"), Pill(Gap::Tiny, Icon("glyph/local_gas_station", 28),
                                                             Digits(TextSize::Body).Into(bar.serviceFee))})
                    .OnClick([&bar] { bar.ClickButtonPlay(); })
                    .With<KeyShortcut>(Key::Enter)
                    .Into(bar.playButton);
            // The other car's card lies inside the notice, so hiding the notice hides the card as
            // well.
            const Node notEligible = Column(Gap::Tiny, Caption("tour_map.car_not_eligible_here").Width(280),
                                            Widget(BuildCarThumbnailView).Into(bar.eligibleCarThumb))
                                         .Into(bar.notEligible);
            // The plate stands on the card's foot, below the tour card, which reaches further down the
            // right of the screen than the plate's top would at the card's middle; so the play button stays
            // clear of the card however long its word is.
            Compose(bar,
                    Row(Gap::Medium, Widget(BuildCarThumbnailView).Into(bar.selectedCarThumb),
                        Plate(Gap::Medium, Widget(BuildServiceView).Into(bar.serviceView), notEligible, play)
                            .AlignSelf(Align::End)
                            .Hidden()
                            .Into(bar.whitePanel)));
        }).Into(view.tourMapBottomView);
    const Node current =
        Pill(Gap::Tiny, Icon("icons/trophy", 32), Digits(TextSize::Body).Into(view.currentTrophies))
            .Into(view.currentTrophiesRect);
    const Node best = Pill(Gap::Tiny, Icon({}, 40).Into(view.maxTrophiesCarThumb), Icon("icons/trophy", 28),
                           Digits(TextSize::Caption).Into(view.maxTrophies))
                          .Opacity(0.85f)
                          .Into(view.maxTrophiesRect);
    // The two trophy labels share mapContent with the markers that Setup spawns there. That panel
    // must therefore not be emptied as a whole, which would take the labels along; Setup destroys
    // its markers singly instead.
    OverScene(view, Area(current, best).Fill().Into(view.mapContent), bottom.At(Anchor::BottomLeft),
              Widget(BuildTourMapPopUpView)
                  .At(Anchor::TopRight, {0.0f, -TopBarRoom})
                  .Hidden()
                  .Into(view.tourMapPopUpView));
}

}  // namespace velkor
