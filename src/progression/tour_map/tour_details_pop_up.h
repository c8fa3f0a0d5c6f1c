#pragma once

#include <memory>
#include <vector>

#include "progression/tour_map/tour_map_models.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/templates/view_template.h"

namespace velkor {

class CarItem;
struct TourData;

/// A row of the details: a position, its prize and its trophies, the winner's on a brighter ground.
class TourDetailsRewardView final : public UIComponent {
public:
    void Setup(const TourDetailsRewardModel& model);

    Color firstPlaceBgColor = Color::Hex(0x3A3060), otherPlacesBgColor = Color::Hex(0x223555);
    Color positiveTrophyColor = Color::Hex(0x3DDC84), negativeTrophyColor = Color::Hex(0xFF4D5E);
    Ref<Label> positionLabel;
    Ref<Graphic> rewardBg;
    Ref<SceneObject> chestGroup, chestGlow, chestShadow;
    Ref<Picture> chestIcon;
    Ref<Label> chestNameLabel;
    Ref<SceneObject> currencyGroup;
    Ref<Picture> currencyIcon;
    Ref<Label> currencyAmountLabel;
    Ref<SceneObject> centerTrophyGroup, bottomTrophyGroup;
    Ref<Label> centerTrophyAmountLabel, bottomTrophyAmountLabel;
    /// Above the content, which stands on the row's floor; the two share its height.
    Ref<UIRect> emptyPanelLayoutElement, contentPanelLayoutElement;
    /// Per place from the winner's, the content's share of the row's height; a place past the last takes
    /// the last.
    std::vector<float> contentPanelSizePercentage{1.0f, 0.92f, 0.86f, 0.8f, 0.76f};
};

class TourDetailsPopUpView final : public AView<TourDetailsPopUpModel> {
public:
    void Setup(const TourDetailsPopUpModel& model) override;
    void CloseClicked() { OnCloseClicked(); }
    void PreviousTourClicked() { OnPreviousTourClicked(); }
    void NextTourClicked() { OnNextTourClicked(); }

    Ref<SceneObject> currentTourGroup;
    Ref<Label> tourInfoLabel, tourNameLabel, trophyAmountLabel, fuelAmountLabel;
    Ref<Picture> tourBadge;
    Ref<SceneObject> previousTourButton, nextTourButton;
    Ref<ScrollView> trackItemsScrollRect;
    Ref<UIRect> trackItemsPanel, rewardItemsPanel;

    Event<> OnCloseClicked, OnPreviousTourClicked, OnNextTourClicked;
};

void BuildTourDetailsPopUpView(TourDetailsPopUpView& view);
ViewTemplate TourDetailsPopUpTemplate();

class ITourDetailsPopUpController {
public:
    virtual ~ITourDetailsPopUpController() = default;

    virtual void Setup(GameContext& gameContext, UniqueId tourId, UniqueId carId) = 0;
};

/// Everything about one tour for one car: its entry, fee, tracks and every position's prize.
class TourDetailsPopUpController final : public AViewController<TourDetailsPopUpView>,
                                         public ITourDetailsPopUpController {
public:
    explicit TourDetailsPopUpController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext, UniqueId tourId, UniqueId carId) override;
    TourDetailsPopUpModel GetTourDetailsPopUpModel() const;

private:
    void RegisterViewEvents() override;
    void CloseClicked();
    void NextTourClicked();
    void PreviousTourClicked();

    GameContext* _gameContext = nullptr;
    std::shared_ptr<const TourData> _currentTour;
    std::shared_ptr<const CarItem> _currentCar;  ///< none for an id that is no car of the player's
};

}  // namespace velkor
