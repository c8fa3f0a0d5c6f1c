#pragma once

#include <optional>

#include "screens/cars/car_maker_view.h"
#include "screens/cars/service_view.h"
#include "screens/cars/tour_info_view.h"
#include "screens/home/home_widgets.h"
#include "ui/framework/view.h"

namespace velkor {

struct HomeModel {
    CarMakerModel CarMakerViewModel;
    OfferNotificationViewModel OfferNotificationViewModel;
    std::optional<PiggyBankModel> PiggyBankModel;  ///< none for a player without a piggy bank
    ServiceViewModel ServiceViewModel;
    TourInfoModel TourInfoModel;
};

/// The hub between races: the active car's card and fuel, its tour, and the notices of the best offer and
/// the piggy bank, round the car standing in the garage.
class HomeView final : public AView<HomeModel> {
public:
    void Setup(const HomeModel& model) override;

    void RefuelClicked() { OnRefuelClicked(); }
    void OfferNotificationClicked() { OnOfferNotificationClicked(); }
    void PiggyBankNotificationClicked() { OnPiggyBankNotificationClicked(); }
    void OfferExpired() { OnOfferExpired(); }
    void RefreshPiggyBankNotificationView(const std::optional<PiggyBankModel>& model) {
        _piggyBankNotificationView->Setup(model);
    }

    const std::string& TrophySprite() const { return _trophySprite; }
    UIRect& GetTrophySourceRect() const { return *_trophySourceRect; }
    UIRect& PiggyBankNotificationViewCenter() const { return _piggyBankNotificationView->Center(); }

    Event<> OnRefuelClicked, OnOfferNotificationClicked, OnOfferExpired, OnPiggyBankNotificationClicked;

    Ref<CarMakerView> _carMakerView;
    Ref<OfferNotificationView> _offerNotificationView;
    Ref<PiggyBankNotificationView> _piggyBankNotificationView;
    Ref<ServiceView> _serviceView;
    Ref<TourInfoView> _tourInfoView;
    Ref<UIRect> _trophySourceRect;

private:
    std::string _trophySprite = "icons/trophy";
};

void BuildHomeView(HomeView& view);

}  // namespace velkor
