#pragma once

#include <memory>
#include <optional>

#include "progression/tour_map/tour_map_views.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class QuickSelectionController;
struct TourData;

class ITourMapController {
public:
    virtual ~ITourMapController() = default;

    virtual void Setup(GameContext& gameContext, MapCameraController& cameraController, TourMap& tourMap) = 0;
};

/// The tours over the map, the screen car on its trophies line and the bar below. A tour's marker opens
/// what it holds, and from the tour of the car the player goes to a race.
class TourMapController final : public AViewController<TourMapView>, public ITourMapController {
public:
    explicit TourMapController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, MapCameraController& cameraController, TourMap& tourMap) override;

    // For the first-time flow.
    UIRect& GetServiceRect() const { return _view->BottomView().GetServiceRect(); }
    UIRect& GetRefuelRect() const { return _view->BottomView().GetRefuelRect(); }
    UIRect& GetPlayRect() const { return _view->BottomView().GetPlayButtonRect(); }
    UIRect& GetActiveTourRect() const { return _view->GetActiveTourRect(); }
    bool IsTourPopUpActive() const { return _isTourPopUpActive; }
    bool IsActiveTourAnimationOver() const { return _isActiveTourAnimationOver; }
    bool FTUEPopUpWaitForClick = false;  ///< while set, a marker's press only ends its animation

    void OnTourClicked(UniqueId tourId);
    void OnRefuelClicked();

    TourMapPopUpModel GetTourMapPopUpModel() const;
    std::optional<CarThumbnailViewModel> GetEligibleCarThumbViewModel(const TourData& tour) const;

private:
    void RegisterViewEvents() override;
    void UnregisterViewEvents() override;
    void RegisterProfileEvents();
    void UnRegisterProfileEvents() { _profileEvents.Clear(); }

    CarThumbnailViewModel GetCarThumbViewModel() const;
    ServiceViewModel GetServiceViewModel() const;
    std::vector<TourMapViewModel::TourModel> GetToursViewModel() const;
    std::vector<TourDetailsTrackModel> GetTrackModels() const;
    std::vector<TourDetailsRewardModel> GetRewardModels() const;
    void Refresh();

    void OnClickButtonPlay();
    void OnThumbnailClicked(UniqueId carId);
    void OnEligibleThumbnailClicked(UniqueId carId);
    void OnTourMapPopUpCloseClicked();
    void OnTourMapPopUpInfoClicked();
    void UpdateCurrentCar(std::shared_ptr<const CarItem> car);
    void Resync();

    std::shared_ptr<QuickSelectionController> GetQuickSelectionViewController() const;
    bool GetQuickSelectionVisibility() const;
    void HideQuickSelectionButton();
    void ShowQuickSelectionButton();
    int CurrentTourOf(const CarItem& car) const;
    std::shared_ptr<const CarItem> FindCar(UniqueId carId) const;

    GameContext* _gameContext = nullptr;
    TourMap* _tourMap = nullptr;
    MapCameraController* _cameraController = nullptr;
    std::shared_ptr<const TourData> _currentTour;
    std::shared_ptr<const CarItem> _currentCar;
    bool _carChanged = false;  ///< since the screen was entered
    bool _isTourPopUpActive = false;
    bool _isActiveTourAnimationOver = false;
    Subscriptions _profileEvents;
};

/// The map of tours. Its controllers come from its scene's map and camera.
class MapState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
