/*
 * Defines the car level-up view and the model it is set up from, with one model part for each
 * data-driven widget. The view owns a second set of events that repeat those of its widgets, so a
 * controller can subscribe without knowing which widget a click came from. The builder binds the
 * widget references and fills the relays, and has to run before the other methods are used.
 */
#pragma once

#include "screens/cars/car_maker_view.h"
#include "screens/cars/service_view.h"
#include "screens/cars/tour_info_view.h"
#include "screens/garage/car_abilities_view.h"
#include "screens/garage/car_level_up_widgets.h"
#include "ui/framework/view.h"

namespace velkor {

class FlashFeedback;

struct CarLevelUpViewModel {
    ServiceViewModel serviceViewModel;
    CarMakerModel carMakerViewModel;
    TourInfoModel tourInfoModel;
    LevelUpModel levelUpModel;
    CarStateModel carStateModel;
    CarAbilitiesModel carAbilitiesModel;
};

/// The car screen over the garage: one car with its fuel, tour, offer, state and abilities.
class CarLevelUpView final : public AView<CarLevelUpViewModel> {
public:
    void Setup(const CarLevelUpViewModel& model) override;
    void FlashFeedback();
    // This is the rect of the whole level-up offer panel, not of the button alone. That panel is
    // active only while the offer is in its LevelUp state.
    UIRect& GetLevelUpButtonRect() const { return UIRect::Of(*levelUpView->levelUp.root); }
    UIRect& GetAbilitiesRect() const { return carAbilitiesView->GetAbilitiesRect(); }

    // Declared before the relays that refer to them, so on destruction the relays go first.
    Event<> OnUnlockClicked, OnLevelUpClicked, OnGetBlueprintsClicked, OnEquipClicked, OnRefuelClicked,
        OnCycleLeft, OnCycleRight, OnEMPClicked, OnSpikesClicked, OnNitroClicked, OnCustomizationClicked;

    Ref<ServiceView> serviceView;
    Ref<CarMakerView> carMakerView;
    Ref<TourInfoView> tourInfoView;
    Ref<LeveUpView> levelUpView;
    Ref<CarStateView> carStateView;
    Ref<CarAbilitiesView> carAbilitiesView;
    // Qualified because the method of the same name hides the class inside this scope.
    Ref<velkor::FlashFeedback> flashFeedback;

    /// The widgets' events, raised again as the view's own.
    Subscriptions relays;
};

void BuildCarLevelUpView(CarLevelUpView& view);

}  // namespace velkor
