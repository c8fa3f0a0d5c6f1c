/*
 * Shows the pop-up for a car that has reached a new tour, and records that it has been shown. The
 * factory makes the controller and calls `Setup`, which looks up the car and the tour, fills the
 * view and keeps the tour's number and id. `Present` relies on those kept values: it reports them
 * to analytics and stores the number in the preferences. Both buttons raise the view's `OnClosed`,
 * which the controller answers by going back in the pop-up manager.
 */
#include "progression/tour_promotion/tour_promotion_pop_up.h"

#include "data/cars/car_data.h"
#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "data/race/track_data.h"
#include "engine/io/preferences.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_popups.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "services/preferences/velkor_app_preferences.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float BannerWidth = 1100.0f;
constexpr float BannerHeight = 176.0f;
constexpr float GlowDiameter = 320.0f;
constexpr float TourBadgeSize = 136.0f;
constexpr float CarIconSize = 72.0f;
/// Two rows of three compact thumbs, no wider than the banner.
constexpr int TrackColumns = 3;
// Three cells take 990 of the banner's 1100, which leaves 110 for the two gaps between them.
constexpr Vector2 TrackCell{330.0f, 186.0f};

}  // namespace

// Binds every ref that `TourPromotionPopUpView::Setup` writes through, so it has to run on a view
// first. The empty icons and theme colours given here stand until that call replaces them.
void BuildTourPromotionPopUpView(TourPromotionPopUpView& view) {
    // The tour's three colours run across the banner, its glow behind the badge; the car sits at its end.
    const Node car =
        Row(Gap::Small, Icon({}, CarIconSize).Into(view._carIcon),
            Column(Gap::Tiny, Heading().Into(view._carTitle), Icon({}, 32).Into(view._carCategoryIcon)))
            .Padding(Gap::Small)
            .Background(Colors::Glass);
    const Node banner =
        Layers(Row(Gap::None, Block(Colors::Panel).Grow().FillHeight().Into(view._leftBgImg),
                   Block(Colors::Panel).Grow().FillHeight().Into(view._midBgImg),
                   Block(Colors::Panel).Grow().FillHeight().Into(view._rightBgImg))
                   .Fill(),
               Glow(Colors::Accent, GlowDiameter).At({0.12f, 0.5f}).Into(view._glowBgImg),
               Row(Gap::Medium, Icon({}, TourBadgeSize).Into(view._tourIcon),
                   Column(Gap::Tiny, Caption("tour_promotion.new_tour").UpperCase().Tint(Colors::Text),
                          Title().Into(view._tourTitle))
                       .Grow(),
                   car)
                   .Padding(Gap::Medium, Gap::Small)
                   .Fill())
            .Size(BannerWidth, BannerHeight)
            .Background(Colors::Panel)
            .Clipped();
    // The grid gets a thumb for each slot, whatever the tour's length: six slots in three columns
    // make two rows. `Setup` later hides those that the tour does not need.
    Node tracks = Grid(TrackColumns, TrackCell, Gap::Small);
    for (Ref<TrackThumbView>& slot : view._trackThumbs)
        tracks.Add(Widget(BuildCompactTrackThumbView).Into(slot));
    PopUp(view, Column(Gap::Medium, banner, tracks, PrimaryButton("general.continue").OnClick(view.OnClosed)),
          CloseButton().OnClick(view.OnClosed));
}

void TourPromotionPopUpView::Setup(const TourPromotionPopUpModel& model) {
    _tourIcon->SetSprite(model.TourIcon);
    _tourTitle->SetText(model.TourTitle);
    _carIcon->SetSprite(model.CarIcon);
    _carTitle->SetText(model.CarTitle);
    _carCategoryIcon->SetSprite(model.CarCategory);
    // The loop runs over the slots, not the tracks, so that a repeated call also hides or brings
    // back thumbs. A tour of 4 tracks fills slots 0 to 3 and hides 4 and 5; a seventh track would
    // have no slot and would not be shown.
    for (size_t i = 0; i < _trackThumbs.size(); ++i) {
        const bool shown = i < model.TourTracks.size();
        _trackThumbs[i]->Owner().SetActive(shown);
        if (shown) _trackThumbs[i]->Setup(model.TourTracks[i]);
    }
    _leftBgImg->SetColor(model.LeftBgColor);
    _midBgImg->SetColor(model.MidBgColor);
    _rightBgImg->SetColor(model.RightBgColor);
    _glowBgImg->SetColor(model.GlowBgColor);
}

// The controller is set up before it is handed over, so an unknown car or tour throws from here
// and the caller gets no half-filled pop-up.
auto ViewControllerFactory::CreateTourPromotionPopUpController(UniqueId carId, UniqueId tourId) const
    -> Made<TourPromotionPopUpController> {
    auto controller = std::make_shared<TourPromotionPopUpController>(_uiContext);
    controller->Setup(_gameContext, carId, tourId);
    return controller;
}

void TourPromotionPopUpController::Setup(GameContext& gameContext, UniqueId carId, UniqueId tourId) {
    _gameContext = &gameContext;
    const ConfigDatabase& database = *gameContext.configDatabase;
    const auto car = database.Cars().Get(carId);
    const auto tour = database.Tours().Get(tourId);
    // Both are dereferenced from here on. Throwing now leaves the kept tour and the view as they
    // were.
    if (!car || !tour) throw std::out_of_range("No car or tour to promote " + carId.ToString());
    // Kept for `Present`, which gets neither id. The number is what the preferences remember,
    // while the id goes to analytics alone.
    _tour = tour->config->tour;
    _tourId = tour->id;
    TourPromotionPopUpModel model{
        .TourIcon = tour->icon,
        .TourTitle = tour->Title(),
        .CarIcon = car->icon,
        .CarTitle = car->Title(),
        .CarCategory = database.GetCarCategory().GetCategoryIcon(car->config->category),
        .LeftBgColor = tour->leftBgColor,
        .MidBgColor = tour->midBgColor,
        .RightBgColor = tour->rightBgColor,
        .GlowBgColor = tour->glowBgColor,
    };
    for (const TrackTour& entry : tour->config->tracks) {
        // A track that the catalogue lacks is passed over, and those after it move up a slot, so
        // no gap shows among the thumbs.
        if (const auto track = database.Tracks().Get(entry.trackId))
            model.TourTracks.push_back(TrackThumbViewModel::Of(*track));
    }
    _view->Setup(model);
}

void TourPromotionPopUpController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    // The active car's, as the home queue always promotes that one.
    const PrivateProfile& profile = *_gameContext->privateProfile;
    // The car's id ends the key, so each car has a record of its own and promoting one leaves the
    // others' untouched.
    const std::string key = std::string(HomePopups::LastTourPromotionShown) + profile.activeCarId.ToString();
    // Analytics and the player's preferences may both be absent. Without the first nothing is
    // reported, without the second a default control type is, and the tour is remembered either
    // way.
    if (_gameContext->analytics)
        _gameContext->analytics->TourUnlocked(
            profile.activeCarId, _tour, _tourId, profile.RaceCount(),
            _gameContext->preferences ? _gameContext->preferences->SelectedControl() : ControlType{});
    Preferences& preferences = Service<Preferences>();
    // Written when the pop-up is presented rather than when it closes, so the promotion counts as
    // shown however the player leaves it.
    preferences.SetInt(key, _tour);
    preferences.Save();
}

// The click sound is optional and is skipped without a context or an audio player. Going back is
// not, so it stands outside the check.
void TourPromotionPopUpController::Close() {
    if (_gameContext && _gameContext->menuAudioPlayer) _gameContext->menuAudioPlayer->MainClick();
    _uiContext.popUpManager->Back();
}

void TourPromotionPopUpController::RegisterViewEvents() {
    // The handler captures `this`, so its subscription is kept with the controller's others in
    // `_subscriptions`.
    _subscriptions += _view->OnClosed.Subscribe([this] { Close(); });
}

}  // namespace velkor
