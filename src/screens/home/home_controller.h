/*
 * Declares the home screen's controller and the small interface through which it can be given its
 * game context and garage car. The controller is built with both, and Setup takes them again. Car,
 * trophy, offer and piggy bank events each have a handler of their own, and the profile
 * subscriptions are held in one member so that they can be dropped together.
 */
#pragma once

#include <optional>

#include "engine/core/task.h"
#include "metagame/profile/player_offer.h"
#include "screens/game/game_context.h"
#include "screens/home/home_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
class IGarageCarVisualController;

class IHomeController {
public:
    virtual ~IHomeController() = default;
    virtual void Setup(GameContext& gameContext, IGarageCarVisualController& garageCar) = 0;
};

/// Keeps the home screen current as the active car, the trophies and the piggy bank change, and lets the
/// last race's rewards in when it appears.
class HomeController final : public AViewController<HomeView>, public IHomeController {
public:
    static constexpr std::string_view PreviousFillKey = "piggy_bank_previous_fill";

    HomeController(GameContext& gameContext, UIContext& uiContext, IGarageCarVisualController& garageCar);

    void Setup(GameContext& gameContext, IGarageCarVisualController& garageCar) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    // The reference points into the view, so it must not be kept beyond the view's life.
    UIRect& GetTrophySourceRect() const { return _view->GetTrophySourceRect(); }

    void Resync();
    void UpdateCurrentCar(const std::shared_ptr<const CarItem>& car);
    void OnTrophiesChanged(int trophies, int change);
    void OnRefuelClicked();
    void OnOfferNotificationClicked();
    void OnOfferExpired() { SetupView(); }
    void OnPiggyBankNotificationClicked();
    void OnPiggyBankReset();

private:
    void RegisterViewEvents() override;
    // Clearing the whole set at once means that a new profile subscription must be stored in
    // _profileSubscriptions to be dropped here.
    void UnregisterViewEvents() override { _profileSubscriptions.Clear(); }
    void RegisterProfileEvents();
    void SetupView();
    void ShowCar(const CarItem& car);
    CarMakerModel GetCarMakerModel() const;
    OfferNotificationViewModel GetOfferNotificationViewModel() const;
    std::optional<PlayerOffer> GetBestOffer() const;
    Task<> GetOffers();
    void ConsumeMatchRewards();

    GameContext& _gameContext;
    // Not owned; a pointer, unlike the _gameContext reference, can be aimed at another car after
    // construction.
    IGarageCarVisualController* _garageCar = nullptr;
    Subscriptions _profileSubscriptions;
};

}  // namespace velkor
