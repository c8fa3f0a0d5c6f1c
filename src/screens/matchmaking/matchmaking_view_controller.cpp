/*
 * Runs the search for a race from the first request to the joined game room. Setup fills the view,
 * places the car and starts the search; FindMatch sends the request, OnReceiveRoom handles what
 * the server pushes back, and Connect joins the room once the view's animation has had its time.
 * Each search has its own cancellation source, which tells replies still wanted from stale ones.
 * Failures meet in FindMatchFail, and the ways out meet in GoBack, which navigates once however
 * many of them are taken. The coroutines hold a share of the controller, so it outlives their
 * waits.
 */
#include "screens/matchmaking/matchmaking_view_controller.h"

#include <algorithm>
#include <cmath>

#include "art/cars/car_art.h"
#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/matchmaking_camera_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/progression/profile_badges.h"
#include "data/race/track_data.h"
#include "data/remote/remote_records.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "net/client/client_match_dependencies.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/game_room_handshake.h"
#include "screens/popups/info_pop_up.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// Connection attempts repeated after a failed one, each with a fresh search.
constexpr int MostServerRetries = 2;
constexpr int RewardPositions = 3;

// Keeps the tour's order and skips tracks that the catalogue lacks, so the list can be shorter
// than the tour's own, or empty.
std::vector<TrackThumbViewModel> ThumbsOf(const TourData& tour, const ConfigDatabase& database) {
    std::vector<TrackThumbViewModel> thumbs;
    for (const TrackTour& entry : tour.config->tracks) {
        if (const auto track = database.Tracks().Get(entry.trackId))
            thumbs.push_back(TrackThumbViewModel::Of(*track));
    }
    return thumbs;
}

MatchmakingRewardsViewModel RewardsOf(const TourData& tour) {
    MatchmakingRewardsViewModel model;
    // Positions count from 1 because the number goes into the localisation key: the winner's row
    // reads matchmaking.position_1_abbreviation.
    for (int position = 1; position <= RewardPositions; ++position) {
        const int won = MatchRewardCalculator::CalculateTrophiesWon(position, tour);
        // Sign and amount are passed to the text separately, hence the absolute value below: 12
        // gives "+" and 12, -5 gives "-" and 5, and 0 has no sign.
        const char* sign = won > 0 ? "+" : won < 0 ? "-" : "";
        model.rewards.push_back({LocalizedText(fmt::format("matchmaking.position_{}_abbreviation", position)),
                                 LocalizedText("matchmaking.trophy_reward", sign, std::abs(won))});
    }
    return model;
}

}  // namespace

// The controller is returned with its search already started, since Setup ends by starting it.
auto ViewControllerFactory::CreateMatchmaking(IMatchmakingCarVisualController& cameraController) const
    -> Made<MatchmakingViewController> {
    auto controller = std::make_shared<MatchmakingViewController>(_uiContext);
    controller->Setup(_gameContext, cameraController);
    return controller;
}

void MatchmakingState::SetupDependencies() {
    RegisterScene(showroom::MatchmakingScene);
    RegisterCamera(MatchmakingCameraController::CameraTag);
}

// Finds the camera by the same tag that SetupDependencies registers. The object must also carry a
// MatchmakingCameraController, as the component is dereferenced at once.
void MatchmakingState::SetupControllers(const StateParam&) {
    SceneObject* camera = SceneObject::FindWithTag(MatchmakingCameraController::CameraTag);
    if (!camera) throw std::logic_error("the matchmaking screen needs its scene's camera");
    RegisterController(_factory.CreateMatchmaking(*camera->GetComponent<MatchmakingCameraController>()));
}

// The context is stored first because BuildModel and the search read it. The profile must have an
// active car with a tour, since both are dereferenced unchecked. The search starts last, when the
// view is already filled.
void MatchmakingViewController::Setup(GameContext& gameContext,
                                      IMatchmakingCarVisualController& cameraController) {
    _gameContext = &gameContext;
    const PrivateProfile& profile = *gameContext.privateProfile;
    _view->Setup(BuildModel(*profile.GetActiveCarTour()));
    const auto car = profile.ActiveCar();
    cameraController.InstantiateCar(*car->Data(), LooksOf(*car));
    FrameCar(cameraController);
    BeginFindMatch();
}

Task<> MatchmakingViewController::FrameCar(IMatchmakingCarVisualController& cameraController) {
    // The car is framed into its rectangle once the screen has been laid out.
    const auto self = Share(this);
    co_await NextFrame();
    // The screen may have gone during the awaited frame, and the camera controller is held only by
    // reference, so the flag is checked before either is touched.
    if (!_dismissed) cameraController.SetCamera(_view->CarReferenceRect(), _view->BackgroundSprite());
}

MatchmakingViewModel MatchmakingViewController::BuildModel(const TourData& tour) {
    const GameContext& game = *_gameContext;
    const ConfigDatabase& database = *game.configDatabase;
    const PrivateProfile& profile = *game.privateProfile;
    const auto car = profile.ActiveCar();

    MatchmakingViewModel model;
    // The estimate is the tour's timeout moved at random by up to a second either way, with one
    // decimal: a timeout of 10 shows something between 9.0 and 11.0. It is drawn once, when the
    // model is built.
    const float typical = static_cast<float>(tour.config->timeoutInSeconds);
    model.estimatedTime =
        LocalizedText("matchmaking.estimated_time",
                      Utils::FormatDecimal(Service<Random>().Range(typical - 1.0f, typical + 1.0f), 1));
    model.playerName = profile.Name();
    model.playerImage = database.GetProfileImage(profile.ProfileImageId())->sprite;

    model.tourInfo = TourProgress(tour, profile.GetActiveCarTrophies());
    model.tourInfo.display = car->Owned();
    model.carMaker = CarMakerModelFactory::CreateModel(CarMakerModelType::Matchmaking, game, *car);
    model.trackRoller = ThumbsOf(tour, database);
    return model;
}

void MatchmakingViewController::RegisterViewEvents() {
    _subscriptions += _view->OnBackClicked.Subscribe([this] { Cancel(); });
    _subscriptions += _gameContext->OnResync.Subscribe([this] { OnResync(); });
    // Carries out a departure that GoBack had to put off. It is posted rather than called here,
    // and the captured share keeps the controller alive until it runs.
    if (_backOnPresent) World::Current().Post([self = Share(this)] { self->GoBack(); });
}

void MatchmakingViewController::UnregisterViewEvents() {
    // Whatever the search still brings is for a screen that has gone.
    _dismissed = true;
    // Empty until the first search has begun. Cancelling makes OnReceiveRoom drop whatever arrives
    // later.
    if (_cancelFindMatch) _cancelFindMatch->Cancel();
}

// Runs once per screen. A retry calls FindMatch directly, so the cancel handler is not connected
// twice and the time reported with the found match counts from the first search, earlier attempts
// included.
void MatchmakingViewController::BeginFindMatch() {
    _gameContext->analytics->MatchFind();
    _findMatchTime = Time::Now();
    OnCancelClicked.Connect([this] { CancelFindMatch(); });
    FindMatch();
}

Task<> MatchmakingViewController::FindMatch() {
    const auto self = Share(this);
    // A new source for each search: the callback below keeps its own copy, so a late reply is
    // judged by the search it belongs to and not by whichever is current. This relies on copies of
    // a source sharing one cancelled state.
    const CancellationSource search;
    _cancelFindMatch = search;
    const RequestError error = co_await _gameContext->Metagame()->match.FindMatch(
        GameMode::Versus,
        [self, search](const MatchResponse& response) { self->OnReceiveRoom(response, search); });
    // A request that fails after its search was cancelled is ignored, since the player is already
    // leaving and needs no message.
    if (error && !search.IsCancellationRequested())
        FindMatchFail(Localize(_localizationKeys.FindMatchConnectionFail), "402");
}

// Both arguments are taken by value: the callback has the response only by reference, while this
// coroutine still reads it after waiting.
Task<> MatchmakingViewController::OnReceiveRoom(MatchResponse response, CancellationSource search) {
    const auto self = Share(this);
    if (search.IsCancellationRequested()) co_return;
    if (response.code == MatchResponse::Failed)
        co_return FindMatchFail(Localize(_localizationKeys.FindMatchConnectionFail), "400");
    // Any code other than Failed or Found is passed over, and the search goes on.
    if (response.code != MatchResponse::Found) co_return;

    // A race that cannot be built from the push fails as a refused search would. The provider has already
    // refused a push with a car that the catalogue lacks.
    const ConfigDatabase& database = *_gameContext->configDatabase;
    const std::optional<UniqueId> matchId = UniqueId::TryParse(response.matchId);
    if (!matchId || !database.Tours().Get(response.tourId) || !database.Tracks().Get(response.trackId))
        co_return FindMatchFail(Localize(_localizationKeys.FindMatchConnectionFail), "400");

    // The ids were checked just above, which SetMatchFound depends on. The wait gives the view
    // time to show the rivals, the track and the countdown before the connection starts.
    const float delay = SetMatchFound(response.trackId, response.tourId, response.matchProfiles);
    if (delay > 0.0f) co_await Seconds(delay);
    // A cancel that comes this late still lets the race begin.
    co_await Connect(MatchSetupInfo{.matchId = *matchId,
                                    .publicId = _gameContext->privateProfile->publicId,
                                    .serverAddress = response.host,
                                    .port = response.port,
                                    .trackId = response.trackId,
                                    .tourId = response.tourId,
                                    .matchProfiles = response.matchProfiles});
}

Task<> MatchmakingViewController::Connect(MatchSetupInfo match) {
    const auto self = Share(this);
    const auto recording = ClientMatchRecordRemoteConfig::Get();
    // The starter is a local of this coroutine, so it stays alive until the awaited handshake has
    // answered.
    const ClientGameRoomHandshakeStarter handshake(
        *_gameContext, _uiContext,
        ClientMatchDependencyInjection::Online(recording.record, recording.keepCarStates));
    const bool joined = co_await handshake.ConnectToGameRoom(match);
    ConnectionResult(joined, match);
}

// The tour and the track must exist in the catalogue, as both lookups are dereferenced without a
// check; OnReceiveRoom makes sure of it first.
float MatchmakingViewController::SetMatchFound(UniqueId trackId, UniqueId tourId,
                                               std::span<const MatchProfile> profiles) {
    if (profiles.empty()) return 0.0f;
    const ConfigDatabase& database = *_gameContext->configDatabase;
    const TourData& tour = *database.Tours()[tourId];
    const TrackThumbViewModel chosen = TrackThumbViewModel::Of(*database.Tracks()[trackId]);

    MatchmakingViewModel_Found found;
    for (const MatchProfile& profile : profiles) {
        // The profiles include the player's own, which is no rival: four profiles with the player
        // among them give three thumbs.
        if (profile.publicId == _gameContext->privateProfile->publicId) continue;
        const auto car = database.Cars().Get(profile.selectedDeck.car.id);
        const auto flag = database.GetFlag(profile.flagId);
        // As the rival's car will stand on the grid: its model in its paint, pattern and decal.
        const std::string picture = car ? CarPicture(database, profile.selectedDeck) : std::string();
        found.opponents.push_back(
            {.playerName = profile.playerName,
             .trophies = Utils::FormatNumber(profile.trophies),
             .flagIcon = flag ? flag->sprite : std::string(),
             .carIcon = picture,
             .classIcon =
                 car ? database.GetCarCategory().GetCategoryIcon(car->config->category) : std::string()});
    }
    return _view->SetFoundState(found, {ThumbsOf(tour, database), chosen}, {chosen, RewardsOf(tour)});
}

// Success is only reported to analytics. A failure starts a new search while retries remain: the
// first failure raises the count to 1, the second to 2, and the third ends the search with code
// 403.
void MatchmakingViewController::ConnectionResult(bool success, const MatchSetupInfo& matchSetupInfo) {
    if (success) {
        const auto track = _gameContext->configDatabase->Tracks().Get(matchSetupInfo.trackId);
        _gameContext->analytics->MatchFound(static_cast<float>(Time::Now() - _findMatchTime),
                                            matchSetupInfo.matchId, track ? track->trackTitle : std::string(),
                                            matchSetupInfo.matchProfiles);
        return;
    }
    // A screen that has been left neither searches again nor navigates.
    if (!IsPresenting()) return;
    if (_serverRetries < MostServerRetries) {
        ++_serverRetries;
        FindMatch();
        return;
    }
    FindMatchFail(Localize(_localizationKeys.FindMatchConnectionFail), "403");
    _serverRetries = 0;
}

// Analytics gets the message followed by the code, the pop-up the code above the message. The
// search is cancelled and the screen left before the pop-up is shown; if the screen is not
// presenting yet, the departure is only noted and the pop-up comes first.
void MatchmakingViewController::FindMatchFail(const std::string& message, const std::string& code) {
    _gameContext->analytics->MatchFindError(message + " Code: " + code);
    ForceCancelFindMatch();
    const InfoPopUpModel failure{.title = Localize(_localizationKeys.FindMatchFailTitle),
                                 .message = code + "\n" + message,
                                 .displayClose = false};
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateInfoPopUp(failure));
}

// OnCancelClicked leads to CancelFindMatch, connected in BeginFindMatch.
void MatchmakingViewController::Cancel() {
    _gameContext->menuAudioPlayer->MainBack();
    OnCancelClicked();
}

Task<> MatchmakingViewController::CancelFindMatch() {
    // A second press while the first waits for its reply changes nothing.
    if (std::exchange(_leaving, true)) co_return;
    const auto self = Share(this);
    const RequestError error = co_await _gameContext->Metagame()->match.CancelFindMatch();
    // The local search is cancelled only when the server has accepted the cancel. After an error
    // its source is left as it is, but the screen is left all the same.
    if (!error && _cancelFindMatch) _cancelFindMatch->Cancel();
    GoBack();
}

// Ends the search locally without asking the server, unlike CancelFindMatch. Setting the flag
// makes a later back press return at once instead of sending a cancel for a search that is over.
void MatchmakingViewController::ForceCancelFindMatch() {
    if (_cancelFindMatch) _cancelFindMatch->Cancel();
    _leaving = true;
    GoBack();
}

void MatchmakingViewController::OnResync() {
    ForceCancelFindMatch();
    _gameContext->menuAudioPlayer->MainBack();
}

void MatchmakingViewController::GoBack() {
    // A search that fails while the screen is still being made leaves once it is on screen.
    if (!IsPresenting()) {
        // A screen that is yet to appear leaves when RegisterViewEvents runs. One that has been
        // dismissed has nothing left to leave, so nothing is noted for it.
        _backOnPresent = !_dismissed;
        return;
    }
    // Several paths can arrive here, such as a cancel awaiting its reply while the search fails.
    // Without this guard the second would navigate back from the screen before.
    if (std::exchange(_wentBack, true)) return;
    _uiContext.navigator->Back();
}

std::string MatchmakingViewController::Localize(const std::string& key) const {
    return LocalizedText(key);
}

}  // namespace velkor
