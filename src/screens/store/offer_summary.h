#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "metagame/profile/player_offer.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller.h"
#include "ui/framework/view.h"

namespace velkor {

class Label;

struct OfferContentSummaryViewModel {
    std::string Header, SubHeader, BuyCost, Discount;
    DateTime ExpiresAt;
};

/// Everything an offer gives, with its price and the time it has left.
class OfferContentSummaryView final : public AView<OfferContentSummaryViewModel> {
public:
    void Setup(const OfferContentSummaryViewModel& model) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    void PressedBuy() { OnBuy(); }
    UIRect& RewardsContainerRoot() const { return *rewardsContainerRoot; }

    Ref<Label> headerLbl, subHeaderLbl, amountLbl, discountLbl, remainingTimeLbl;
    Ref<UIRect> rewardsContainerRoot;
    DateTime expiresAt;
    Event<> OnBuy;

private:
    void OnUpdate() override;
    void Step();

    bool _counting = false;
};

void BuildOfferContentSummaryView(OfferContentSummaryView& view);

class IOfferContentSummaryViewController {
public:
    virtual ~IOfferContentSummaryViewController() = default;
};

/// The screen of one offer: all it gives, bought through the game's purchase path. A press on buy while a
/// purchase of it runs is ignored.
class OfferContentSummaryViewController final : public ViewController<OfferContentSummaryView>,
                                                public IOfferContentSummaryViewController {
public:
    OfferContentSummaryViewController(GameContext& gameContext, UIContext& uiContext,
                                      const ViewControllerFactory& factory, PlayerOffer offer);

    void Dismiss() override;

    const PlayerOffer Offer;

private:
    OfferContentSummaryViewModel GetViewModel() override;
    void Setup() override;
    void RegisterViewEvents() override;
    void Buy();

    const ViewControllerFactory& vcFactory;
    std::vector<std::shared_ptr<IViewController>> rewardControllers;
    bool _buying = false;
};

/// An offer's summary, over the store it was opened from.
class OfferSummaryState final : public AGameState {
public:
    using Param = OfferSummaryStateParam;
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
