/*
 * Runs the tour map screen, from finding the map and camera in the scene to reacting to clicks and
 * profile changes. The state creates the controllers, and the map controller turns the profile and
 * tour configuration into view models. It holds a current car and a current tour, which most of
 * its models are built from, so handlers update those two before they refresh a view. Pressing a
 * marker points the current tour at the pressed one, while a car change or a resync points it back
 * at the car's own tour.
 */
#include "progression/tour_map/tour_map_controller.h"

#include <algorithm>

#include "art/map/map_camera_controller.h"
#include "art/map/map_scenes.h"
#include "art/map/tour_map.h"
#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "progression/tour_map/tour_models.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/quick_selection_controller.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/home/top_bar_controller.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr float PlayTransitionSeconds = 0.15f;
constexpr float UpgradeTransitionSeconds = 0.5f;
// Caps the rewards listed in the map's pop-up; the details pop-up opened from it passes no cap.
constexpr size_t PopUpRewardRows = 3;

}  // namespace

auto ViewControllerFactory::CreateTourMapController(MapCameraController& cameraController,
                                                    TourMap& tourMap) const -> Made<TourMapController> {
    auto controller = std::make_shared<TourMapController>(_uiContext);
    controller->Setup(_gameContext, cameraController, tourMap);
    return controller;
}

// Registers the scene and the camera tag that SetupControllers relies on when it searches by tag.
void MapState::SetupDependencies() {
    RegisterScene(tourmap::TourMapScene);
    RegisterCamera(MapCameraController::Tag);
}

void MapState::SetupControllers(const StateParam&) {
    SceneObject* camera = SceneObject::FindWithTag(MapCameraController::Tag);
    SceneObject* map = SceneObject::FindWithTag(tourmap::TourMapTag);
    // Both objects are dereferenced just below, so a scene without either one stops here with a
    // clear error instead of a null access.
    if (!camera || !map) throw std::logic_error("the tour map needs its scene's map and camera");
    const auto quickSelection = _factory.CreateQuickSelection();
    quickSelection->UpdateButtonVisibility(false, false);
    RegisterController(_factory.CreateTopBar(nullptr));
    // The registration matters beyond this method: the map controller later looks this controller
    // up through the state to show or hide its button. The button starts hidden.
    RegisterController(quickSelection);
    RegisterController(_factory.CreateTourMapController(*camera->GetComponent<MapCameraController>(),
                                                        *map->GetComponent<TourMap>()));
}

// The active car must exist, because its tour is looked up immediately. Refresh comes last since
// it reads the fields assigned above it.
void TourMapController::Setup(GameContext& gameContext, MapCameraController& cameraController,
                              TourMap& tourMap) {
    _gameContext = &gameContext;
    _tourMap = &tourMap;
    _cameraController = &cameraController;
    _currentCar = gameContext.privateProfile->ActiveCar();
    _currentTour = gameContext.privateProfile->GetCarTour(_currentCar->Data()->id);
    Refresh();
}

void TourMapController::Refresh() {
    _view->Setup(
        {GetCarThumbViewModel(), GetServiceViewModel(), GetToursViewModel(), _tourMap, _cameraController});
}

CarThumbnailViewModel TourMapController::GetCarThumbViewModel() const {
    return CarThumbnailViewModelFactory::CarItemToViewModel(*_gameContext, *_currentCar);
}

// Asks the profile for the active car instead of using the stored one, so ownership and the car
// handed on come from the same item.
ServiceViewModel TourMapController::GetServiceViewModel() const {
    const auto active = _gameContext->privateProfile->ActiveCar();
    return {active->Owned(), active};
}

int TourMapController::CurrentTourOf(const CarItem& car) const {
    return _gameContext->privateProfile->GetCarTour(car.Data()->id)->config->tour;
}

// For each tour, counts the owned cars the profile currently places in it; cars not owned are
// skipped even if they have a tour. With three owned cars, two in the first tour and one in the
// second, the markers get 2, 1 and then 0. The entry threshold is passed both as a number and as
// formatted text.
std::vector<TourMapViewModel::TourModel> TourMapController::GetToursViewModel() const {
    const auto cars = _gameContext->privateProfile->inventory.GetAllCars();
    std::vector<TourMapViewModel::TourModel> tours;
    for (const auto& tour : _gameContext->configDatabase->Tours()) {
        const auto inTour = std::ranges::count_if(cars, [&](const auto& car) {
            return car->Owned() && _gameContext->privateProfile->GetCarTour(car->Data()->id)->id == tour->id;
        });
        tours.push_back({tour->config->minTrophiesToEnter,
                         {.id = tour->id,
                          .tourIcon = tour->icon,
                          .cars = static_cast<int>(inTour),
                          .trophies = Utils::FormatNumber(tour->config->minTrophiesToEnter),
                          .trophiesBgColor = tour->tourMapTrophyBgColor}});
    }
    return tours;
}

// Suggests a car to swap to for this tour. The active car is left out, as swapping to it would
// change nothing, and so are cars that are not owned or belong to another tour. An empty result
// means there is no suggestion.
std::optional<CarThumbnailViewModel> TourMapController::GetEligibleCarThumbViewModel(
    const TourData& tour) const {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    std::vector<std::shared_ptr<const CarItem>> candidates;
    for (const auto& car : profile.inventory.GetAllCars()) {
        if (car->Data()->id != profile.activeCarId && car->Owned() &&
            profile.GetCarTour(car->Data()->id)->id == tour.id)
            candidates.push_back(car);
    }
    if (candidates.empty()) return std::nullopt;
    const CarPartsData& parts = _gameContext->configDatabase->GetCarPartsData();
    // Sorts by power, strongest first, and takes the front. The sort is stable, so equal cars keep
    // their inventory order: powers of 310, 420 and 420 yield the first of the two 420s.
    std::ranges::stable_sort(candidates, std::greater{},
                             [&](const auto& car) { return parts.GetPower(car->CurrentAttributes()); });
    return CarThumbnailViewModelFactory::CarItemToViewModel(*_gameContext, *candidates.front());
}

// Describes the selected tour from two counts over owned cars: those in exactly this tour, and
// those in it or a later one. Take tour number 3, owned cars in tours 2, 3 and 5, and the current
// car in 5. Then one car is here and two have reached it, so the tour is unlocked and completed,
// and the current car is not eligible though another is. With cars only in tours 1 and 2, both
// counts are 0, and the tour is locked with no car eligible.
TourMapPopUpModel TourMapController::GetTourMapPopUpModel() const {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    const TourData& tour = *_currentTour;
    const auto carTour = profile.GetCarTour(_currentCar->Data()->id);
    int here = 0, reached = 0;
    for (const auto& car : profile.inventory.GetAllCars()) {
        if (!car->Owned()) continue;
        const auto itsTour = profile.GetCarTour(car->Data()->id);
        here += itsTour->id == tour.id ? 1 : 0;
        // Order is judged by the config's tour number, while identity is judged by id in the line
        // above.
        reached += itsTour->config->tour >= tour.config->tour ? 1 : 0;
    }
    return {.tourInfoTitle = tour.Title(),
            .tourIcon = tour.icon,
            .isCurrentTour = carTour->id == tour.id,
            .isCarNotEligible = here > 0 && carTour->id != tour.id,
            .isNoCarEligible = here == 0,
            .isTourLocked = reached == 0,
            .isTourCompleted = carTour->config->tour > tour.config->tour,
            .displayLock = reached == 0,
            .displayCar = reached > 0,
            .numberOfCars = std::to_string(here),
            .tracks = GetTrackModels(),
            .rewards = GetRewardModels()};
}

std::vector<TourDetailsTrackModel> TourMapController::GetTrackModels() const {
    return TourTrackModels(*_gameContext, *_currentTour);
}

std::vector<TourDetailsRewardModel> TourMapController::GetRewardModels() const {
    return TourRewardModels(*_gameContext, *_currentTour, PopUpRewardRows);
}

void TourMapController::RegisterViewEvents() {
    TourMapView& view = *_view;
    _subscriptions += view.OnClickButtonPlay.Subscribe([this] { OnClickButtonPlay(); });
    _subscriptions += view.OnRefuelClicked.Subscribe([this] { OnRefuelClicked(); });
    _subscriptions += view.OnTourClicked.Subscribe([this](UniqueId tour) { OnTourClicked(tour); });
    _subscriptions += view.ThumbnailPressedEvent.Subscribe([this](UniqueId car) { OnThumbnailClicked(car); });
    _subscriptions += view.EligibleThumbnailPressedEvent.Subscribe(
        [this](UniqueId car) { OnEligibleThumbnailClicked(car); });
    _subscriptions += view.OnTourMapPopUpCloseClicked.Subscribe([this] { OnTourMapPopUpCloseClicked(); });
    _subscriptions += view.OnTourMapPopUpInfoClicked.Subscribe([this] { OnTourMapPopUpInfoClicked(); });
    // A resync is announced by the context, not by the profile, so this subscription sits with the
    // view's events. The profile's own events are kept apart because a resync has to renew them.
    _subscriptions += _gameContext->OnResync.Subscribe([this] { Resync(); });
    RegisterProfileEvents();
}

void TourMapController::UnregisterViewEvents() {
    UnRegisterProfileEvents();
}

// Clears before subscribing, so calling it again never leaves two handlers for one change. It
// subscribes to whichever profile the context holds at that moment, which is why Resync calls it
// too.
void TourMapController::RegisterProfileEvents() {
    _profileEvents.Clear();
    _profileEvents += _gameContext->privateProfile->OnCurrentCarChanged.Subscribe(
        [this](std::shared_ptr<const CarItem> car) { UpdateCurrentCar(std::move(car)); });
}

void TourMapController::OnTourClicked(UniqueId tourId) {
    // Set before any early return, so the first-time flow sees the marker's animation as over even
    // when the press opens nothing.
    _isActiveTourAnimationOver = true;
    if (FTUEPopUpWaitForClick) return;
    const auto tour = _gameContext->configDatabase->Tours().Get(tourId);
    if (!tour) return;
    _gameContext->analytics->TourMapPopUpDisplayed(tour->config->tour);
    _gameContext->menuAudioPlayer->MainClick();
    // Tour and car are set before the models are built, because the pop-up, its tracks and its
    // rewards all read them from the fields. The car is read afresh from the profile.
    _currentTour = tour;
    _currentCar = _gameContext->privateProfile->ActiveCar();
    TourMapPopUpView& popUp = _view->GetTourMapPopUpView();
    popUp.Setup(GetTourMapPopUpModel());
    popUp.Present(false);
    const auto eligible = GetEligibleCarThumbViewModel(*_currentTour);
    // The bar receives a pointer to the local optional, or null when no other car fits. The local
    // must therefore stay alive until the call returns.
    _view->BottomView().SetupTourSelected(
        GetCarThumbViewModel(), GetServiceViewModel(), _currentTour->config->tour,
        std::to_string(_currentTour->config->serviceFee), eligible ? &*eligible : nullptr);
    _isTourPopUpActive = true;
    HideQuickSelectionButton();
}

// Undoes what opening did: the pop-up goes, the bar returns to its map layout and the quick
// selection button is considered again. The current tour stays on the one just viewed, so the
// analytics call can still read its number.
void TourMapController::OnTourMapPopUpCloseClicked() {
    _gameContext->analytics->TourMapPopUpClosed(_currentTour->config->tour);
    _gameContext->menuAudioPlayer->MainClick();
    _view->GetTourMapPopUpView().Dismiss();
    _view->BottomView().SetupMapView(GetCarThumbViewModel());
    _isTourPopUpActive = false;
    _isActiveTourAnimationOver = false;
    ShowQuickSelectionButton();
}

// Opens the details for the tour being viewed, which may differ from the car's own. The car goes
// along so that the details can tell whether the two match.
void TourMapController::OnTourMapPopUpInfoClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(
        _gameContext->factory->CreateTourDetailsPopUpController(_currentTour->id, _currentCar->Data()->id));
}

// Reports whether the car was swapped on this screen before the race, then moves to matchmaking
// with the short transition.
void TourMapController::OnClickButtonPlay() {
    _gameContext->analytics->TourFindMatch(_carChanged);
    _gameContext->menuAudioPlayer->MainStart();
    _uiContext.navigator->PushStateWithTransition(GameStateId::Matchmaking, PlayTransitionSeconds, nullptr,
                                                  nullptr, true);
}

void TourMapController::OnRefuelClicked() {
    _gameContext->menuAudioPlayer->MainClick();
    // The car's card drops its "no fuel" badge once the tank is full.
    std::weak_ptr<TourMapController> map = Share(this);
    // The callback holds only a weak reference, so an open refuel pop-up does not keep this
    // controller alive, and a late answer after the screen is gone does nothing. A pop-up closed
    // without refuelling leaves the bar untouched.
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateNoFuelController(
        _gameContext->privateProfile->activeCarId, [map](bool refuelled) {
            if (const auto self = map.lock(); self && refuelled)
                self->_view->BottomView().SetupMapView(self->GetCarThumbViewModel());
        }));
}

// Matches on the id of the car's data, the kind of id the thumbnails send, not on the item's own
// unique id. Gives null when the inventory has no such car.
std::shared_ptr<const CarItem> TourMapController::FindCar(UniqueId carId) const {
    const auto cars = _gameContext->privateProfile->inventory.GetAllCars();
    const auto found = std::ranges::find(cars, carId, [](const auto& car) { return car->Data()->id; });
    return found != cars.end() ? *found : nullptr;
}

void TourMapController::OnThumbnailClicked(UniqueId carId) {
    auto param = std::make_shared<CarUpgradeStateParam>();
    param->car = FindCar(carId);
    _uiContext.navigator->PushStateWithTransition(GameStateId::CarUpgrade, UpgradeTransitionSeconds, param,
                                                  nullptr, true);
}

void TourMapController::OnEligibleThumbnailClicked(UniqueId carId) {
    // Must run before the swap: the stored car is still the old one here, so both the old and the
    // new id can be reported.
    _gameContext->analytics->QuickSwapTourMap(_currentCar->Data()->id, carId);
    _gameContext->analytics->CarChange(carId, "TourMap");
    _gameContext->menuAudioPlayer->MainSelectCar();
    const auto car = FindCar(carId);
    if (!car) return;
    // Equipping takes the item's unique id, whereas the click brought the data id. This is why the
    // car is looked up first.
    _gameContext->Actions().EquipCar(car->GetUniqueId());
    // Brings the screen up to date directly. If the profile's change event has already delivered
    // this car, the call merely repeats the refresh with the same car.
    UpdateCurrentCar(car);
}

// The car must not be null, as its tour is looked up at once. The comparison has to precede the
// move, and it compares pointers, so it asks whether this is the same item object. Once set, the
// changed mark stays set. The pop-up is dismissed because it described the previous car.
void TourMapController::UpdateCurrentCar(std::shared_ptr<const CarItem> car) {
    if (car != _currentCar) _carChanged = true;
    _currentCar = std::move(car);
    _currentTour = _gameContext->privateProfile->GetCarTour(_currentCar->Data()->id);
    Refresh();
    _view->GetTourMapPopUpView().Dismiss();
}

// Takes the car and tour anew from the profile before building any view model, so nothing is drawn
// from items held since before the resync. It does not mark the car as changed, since the player
// did not swap it. The profile subscription is renewed before the final refresh.
void TourMapController::Resync() {
    _currentCar = _gameContext->privateProfile->ActiveCar();
    _currentTour = _gameContext->privateProfile->GetCarTour(_currentCar->Data()->id);
    _view->GetTourMapPopUpView().Dismiss();
    _view->BottomView().SetupMapView(GetCarThumbViewModel());
    _isTourPopUpActive = false;
    _isActiveTourAnimationOver = false;
    RegisterProfileEvents();
    Refresh();
}

// Finds the controller that MapState registered. The result is null if the state is not an
// AGameState or has no such controller, and the two methods that use it then do nothing.
std::shared_ptr<QuickSelectionController> TourMapController::GetQuickSelectionViewController() const {
    auto* state = dynamic_cast<AGameState*>(&_uiContext.navigator->PeekState(GameStateId::TourMap));
    return state ? state->FindController<QuickSelectionController>() : nullptr;
}

// Quick selection is offered only with a real choice, so at least two cars must be owned or
// affordable to unlock. One owned car plus one the wallet can unlock makes 2 and shows the button;
// a single owned car does not.
bool TourMapController::GetQuickSelectionVisibility() const {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    const auto cars = profile.inventory.GetAllCars();
    return std::ranges::count_if(
               cars, [&](const auto& car) { return car->Owned() || car->CanUnlock(profile.userWallet); }) > 1;
}

// The refuelling state is still passed while the button is hidden, so both calls keep that part of
// the quick selection current.
void TourMapController::HideQuickSelectionButton() {
    if (const auto quick = GetQuickSelectionViewController())
        quick->UpdateButtonVisibility(false, _gameContext->privateProfile->ActiveCar()->NeedsRefuelling());
}

void TourMapController::ShowQuickSelectionButton() {
    if (const auto quick = GetQuickSelectionViewController())
        quick->UpdateButtonVisibility(GetQuickSelectionVisibility(),
                                      _gameContext->privateProfile->ActiveCar()->NeedsRefuelling());
}

}  // namespace velkor
