#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "metagame/profile/player_offer.h"
#include "screens/game/view_controller.h"
#include "screens/store/offer_view_model_factory.h"
#include "ui/framework/view.h"

namespace velkor {

class Label;
class Picture;

/// A car offer's card in the store: its texts, price, car, two rewards and a count-down.
class CarOfferView final : public AView<CarOfferViewModel> {
public:
    void Setup(const CarOfferViewModel& model) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;
    void Click() { OnClick(); }
    /// Raises `OnExpired` once and forgets it.
    void Expire();

    UniqueId PackId() const { return _packId; }

    Ref<Label> labelHeader, labelSubHeader, labelPrice, labelRemainingTime;
    Ref<UIRect> containerFirstReward, containerSecondReward;
    Ref<Picture> imageCar;
    Event<> OnClick;
    std::function<void()> OnExpired;

private:
    void OnUpdate() override;
    void Step();

    UniqueId _packId;
    DateTime _expiresAt;
    bool _counting = false;
};

void BuildCarOfferView(CarOfferView& view);

/// Drives one offer's card; a press opens the offer's summary over the store.
class CarOfferController final : public ViewController<CarOfferView> {
public:
    CarOfferController(GameContext& gameContext, UIContext& uiContext, UIRect& attachPoint, PlayerOffer offer,
                       std::function<void()> onExpired);

    const PlayerOffer Offer;

private:
    CarOfferViewModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void OnClick();

    std::function<void()> _onExpired;
};

/// Holds one offer's card in the store; an offer of any layout but a car offer has none.
class OfferContainer final : public IViewController {
public:
    OfferContainer(GameContext& gameContext, UIContext& uiContext, UIRect& attachPoint, PlayerOffer offer,
                   std::function<void()> onExpired);

    bool IsPresenting() const override { return _isPresenting; }
    void Init() override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    const PlayerOffer Offer;

private:
    GameContext& _gameContext;
    UIContext& _uiContext;
    UIRect& _attachPoint;
    std::function<void()> _onExpired;
    std::shared_ptr<CarOfferController> _card;
    bool _isPresenting = false;
    bool _cardDismissed = false;
};

}  // namespace velkor
