#pragma once

#include <optional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/ui_group.h"
#include "progression/tour_map/tour_map_models.h"
#include "screens/cars/service_view.h"
#include "screens/garage/car_thumbnail_view.h"
#include "ui/framework/view.h"

namespace velkor {

/// One track of a tour: its picture, laps, surfaces and direction.
class TourDetailsTrackView final : public UIComponent {
public:
    void Setup(const TourDetailsTrackModel& model);

    Ref<Label> trackNameLabel, lapsNumberLabel;
    Ref<Picture> trackImage, trackPreviewImage;
    Ref<SceneObject> asphaltGroup, mudGroup, invertedGroup;
};

void BuildTourDetailsTrackView(TourDetailsTrackView& view);

/// A row of the tour pop-up: a position, its prize and its trophies.
class TourMapPopUpRewardView final : public UIComponent {
public:
    void Setup(const TourDetailsRewardModel& model);

    Ref<Label> positionLabel, trophyAmountLabel;
    Ref<Picture> chestIcon;
};

/// What the player learns of a tour on pressing its marker.
class TourMapPopUpView final : public AView<TourMapPopUpModel> {
public:
    void Setup(const TourMapPopUpModel& model) override;
    void CloseClicked() { OnCloseClicked(); }
    void InfoClicked() { OnInfoClicked(); }

    Ref<SceneObject> currentTourGroup, carNotEligibleGroup, noCarEligibleGroup, tourLockedGroup,
        tourCompletedGroup, lockGroup, carGroup;
    Ref<Label> carNumberLabel, tourInfoLabel;
    Ref<Picture> tourBadge;
    Ref<ScrollView> trackItemsScrollRect;
    Ref<UIRect> trackItemsPanel, rewardItemsPanel;
    std::vector<Ref<TourMapPopUpRewardView>> tourMapPopUpRewardViews;

    Event<> OnCloseClicked, OnInfoClicked;
};

/// One tour's marker over its anchor. The current tour's grows, shakes and then presses itself.
class TourInfoMapView final : public UIComponent {
public:
    static constexpr float DragCancelPixels = 16.0f;

    void Setup(const TourInfoMapModel& model);
    void SetupTourTrophiesBg(const TourInfoMapModel& model);
    void TourInfoClicked() { OnTourInfoClicked(_tourId); }
    UIRect& GetRect() const { return *animatedPanel; }
    bool IsActiveTour() const { return _isActiveTour; }

    void OnPointerDown(Vector2 position) { _pointerDownPos = position; }
    void OnPointerUp();
    void CancelClick(Vector2 position);

    Ref<Picture> tourIcon;
    Ref<Label> cars, carsCurrentTour, tourTrophies;
    Ref<SceneObject> behind, currentTourPanel, carsRegular;
    Ref<UIGroup> canvasGroup;
    Ref<UIRect> animatedPanel;
    Ref<Graphic> tourTrophiesBg;

    Event<UniqueId> OnTourInfoClicked;

private:
    UniqueId _tourId;
    std::optional<Vector2> _pointerDownPos;
    bool _isActiveTour = false;
    Tween _focus;
};

/// The bar at the bottom: the screen car's card, and once a tour is picked, its fuel and the play button or
/// a better car that can race there.
class TourMapBottomView final : public UIComponent {
public:
    void SetupMapView(const CarThumbnailViewModel& card);
    void SetupTourSelected(const CarThumbnailViewModel& card, const ServiceViewModel& service, int tour,
                           const std::string& serviceFee, const CarThumbnailViewModel* eligibleCard);
    UIRect& GetServiceRect() const { return serviceView->GetServiceRect(); }
    UIRect& GetRefuelRect() const { return serviceView->GetRefuelRect(); }
    UIRect& GetPlayButtonRect() const { return playButton->GetRect(); }
    void ClickButtonPlay() { OnClickButtonPlay(); }

    Ref<SceneObject> whitePanel, notEligible;
    Ref<CarThumbnailView> selectedCarThumb, eligibleCarThumb;
    Ref<ServiceView> serviceView;
    Ref<Button> playButton;
    Ref<Label> serviceFee;

    Event<UniqueId> ThumbnailPressedEvent, EligibleThumbnailPressedEvent;
    Event<> OnClickButtonPlay, OnRefuelClicked;

protected:
    void OnUpdate() override;

private:
    void OnThumbnailPressed(const CarThumbnailViewModel& card) { ThumbnailPressedEvent(card.carId); }
    void OnEligibleThumbnailPressed(const CarThumbnailViewModel& card) {
        EligibleThumbnailPressedEvent(card.carId);
    }

    std::shared_ptr<const CarItem> _currentCar;
    Subscription _refuel;
};

/// The map screen's interface: a marker over each tour, the trophies of the screen car and of the best car
/// on the line, the bottom bar and the tour pop-up.
class TourMapView final : public AView<TourMapViewModel> {
public:
    void Setup(const TourMapViewModel& model) override;
    void Dismiss() override {}  // the controller's dismissal unloads it

    TourMapBottomView& BottomView() const { return *tourMapBottomView; }
    TourMapPopUpView& GetTourMapPopUpView() const { return *tourMapPopUpView; }
    /// The current tour's marker; the map must have been set up.
    UIRect& GetActiveTourRect() const;

    Ref<UIRect> mapContent;
    Ref<UIRect> currentTrophiesRect, maxTrophiesRect;
    Ref<Label> currentTrophies, maxTrophies;
    Ref<Picture> maxTrophiesCarThumb;
    Ref<TourMapPopUpView> tourMapPopUpView;
    Ref<TourMapBottomView> tourMapBottomView;

    Event<UniqueId> ThumbnailPressedEvent, EligibleThumbnailPressedEvent, OnTourClicked;
    Event<> OnClickButtonPlay, OnRefuelClicked, OnTourMapPopUpCloseClicked, OnTourMapPopUpInfoClicked;

private:
    void ConnectRelays();

    std::vector<Ref<TourInfoMapView>> _tourInfos;
    std::vector<Ref<SceneObject>> _spawnedObjects;
    Subscriptions _relays;
    Subscriptions _markerPresses;
    bool _relaysConnected = false;
};

void BuildTourMapView(TourMapView& view);
void BuildTourMapPopUpView(TourMapPopUpView& view);

/// Where a car stands on the line: the tour whose segment holds it and the share of that segment.
std::pair<int, float> TrophiesLinePosition(const std::vector<TourMapViewModel::TourModel>& tours, int tour,
                                           int trophies);

}  // namespace velkor
