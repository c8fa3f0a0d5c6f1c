/*
 * Shows one player offer in full and sells it. The state registers a top bar and the controller.
 * The controller turns the offer's catalogue entry into texts, puts one widget per reward into the
 * view's row and starts the purchase when the view's buy event fires. The view runs its countdown
 * alone, from the expiry in the model: one step in Present(), then one per update until it reaches
 * zero. A confirmed purchase puts the rewards summary in this screen's place.
 */
#include "screens/store/offer_summary.h"

#include "data/config_database.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/top_bar_controller.h"
#include "screens/rewards/reward_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "ui/theme/theme.h"

namespace velkor {

void OfferContentSummaryView::Setup(const OfferContentSummaryViewModel& model) {
    headerLbl->SetText(model.Header);
    subHeaderLbl->SetText(model.SubHeader);
    amountLbl->SetText(model.BuyCost);
    discountLbl->SetText(model.Discount);
    // The timer label gets no text here: Step() works it out from this moment and the clock.
    expiresAt = model.ExpiresAt;
}

void OfferContentSummaryView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    // Starts the count again after a zero or a Dismiss(), and steps at once so that the label does
    // not wait for the next update.
    _counting = true;
    Step();
}

void OfferContentSummaryView::Dismiss() {
    _counting = false;
    AView::Dismiss();
}

void OfferContentSummaryView::OnUpdate() {
    if (_counting) Step();
}

void OfferContentSummaryView::Step() {
    // Being hidden ends the count rather than pausing it: OnUpdate() does nothing more until the
    // next Present().
    if (!Owner().IsActiveInHierarchy()) {
        _counting = false;
        return;
    }
    // Past the end the difference is negative and is held at 0. The cast cuts off any fraction, so
    // 0.4 seconds left already counts as zero and stops the count.
    const int64_t remaining = std::max<int64_t>(
        static_cast<int64_t>((expiresAt - Service<WallClock>().UtcNow()).TotalSeconds()), 0);
    remainingTimeLbl->SetText(LocalizedText("offer.ends_in", TimeUtils::PrettyStringFromSeconds(remaining)));
    // The zero stays on screen; the offer may still be bought.
    if (remaining == 0) _counting = false;
}

void BuildOfferContentSummaryView(OfferContentSummaryView& view) {
    using namespace theme;
    Node header = Row(Gap::Medium,
                      Column(Gap::Tiny, Title().Into(view.headerLbl),
                             Heading().Tint(Colors::Accent).Into(view.subHeaderLbl))
                          .Grow(),
                      Badge("", Colors::Danger).Into(view.discountLbl),
                      Pill(Gap::Tiny, Icon("glyph/timer", 32).Tint(Colors::Action),
                           Digits(TextSize::Body).Into(view.remainingTimeLbl)));
    const Node rewards =
        Panel(Gap::Medium, Row(Gap::Large).Centered().Into(view.rewardsContainerRoot)).FillWidth().Grow();
    // The price is the button's label. A press goes through PressedBuy() to OnBuy, where the
    // controller listens.
    const Node buy = StyledButton(ButtonKind::Primary, {Digits().Into(view.amountLbl)})
                         .Named("OfferSummaryBuy")
                         .MinWidth(320.0f)
                         .OnClick(view, &OfferContentSummaryView::PressedBuy)
                         .AlignSelf(Align::End);
    Page(view, Column(Gap::Large, header.Padding({.top = TopBarRoom}), rewards, buy));
}

// The offer is the screen's own constant copy, so what is shown, bought and rewarded has the same
// id throughout. The factory is held by reference and has to outlive the controller.
OfferContentSummaryViewController::OfferContentSummaryViewController(GameContext& gameContext,
                                                                     UIContext& uiContext,
                                                                     const ViewControllerFactory& factory,
                                                                     PlayerOffer offer)
    : ViewController(gameContext, uiContext), Offer(std::move(offer)), vcFactory(factory) {}

auto ViewControllerFactory::CreateOfferSummary(const OfferSummaryStateParam& param) const
    -> Made<OfferContentSummaryViewController> {
    return Make<OfferContentSummaryViewController>(*this, param.offer);
}

OfferContentSummaryViewModel OfferContentSummaryViewController::GetViewModel() {
    const auto data = _gameContext.configDatabase->Offers().Get(Offer.offerId);
    // An id that the catalogue lacks gives blank texts instead of a null access.
    if (!data) return {};
    return {.Header = LocalizedText(data->headerKey),
            .SubHeader = LocalizedText(data->subHeaderKey),
            .BuyCost = StoreUtils::GetFormattedPrice(_gameContext, *data),
            .Discount = LocalizedText("store.discount", data->config->discount),
            .ExpiresAt = *PurchaseRules::OfferEndsAt(Offer, *_gameContext.configDatabase)};
}

void OfferContentSummaryViewController::Setup() {
    for (const Reward& reward : OfferRewards(_gameContext, Offer.offerId)) {
        // These widgets are kept in a list of the controller's own, because its Dismiss() has to
        // dismiss them one by one.
        auto widget = vcFactory.CreateRewardController(reward, _view->RewardsContainerRoot());
        widget->Present(false);
        rewardControllers.push_back(std::move(widget));
    }
}

void OfferContentSummaryViewController::Dismiss() {
    // The exchange empties the list before the first widget is dismissed, so a second Dismiss()
    // finds nothing to dismiss twice.
    for (const auto& widget : std::exchange(rewardControllers, {})) widget->Dismiss();
    ViewController::Dismiss();
}

void OfferContentSummaryViewController::RegisterViewEvents() {
    // Not the base's: the summary keeps what it was made with across a reconnect.
    _subscriptions += _view->OnBuy.Subscribe([this] { Buy(); });
}

void OfferContentSummaryViewController::Buy() {
    const auto args = OfferPurchaseArgs(_gameContext, Offer.offerId, "OfferSummary");
    if (!args || _buying) return;
    // Raised before the call: if the callback answered at once, raising it afterwards would undo
    // the reset and leave the button dead.
    _buying = true;
    StoreUtils::Buy(
        _gameContext, _uiContext, args->buyable, *args,
        [self = Share(this)](OrderError error, StoreCurrency, bool confirmedPopup) {
            // Lowered ahead of the returns below, so the button works again after an error or an
            // unconfirmed pop-up.
            self->_buying = false;
            if (error != OrderError::None || !confirmedPopup) return;
            // A billing answer may come once the player has left.
            if (!self->IsPresenting()) return;
            // The summary's place on the stack goes to the rewards, whose way back then leads where the
            // summary's would have: to the store, or home. The order's delivery has applied them already.
            Navigator& navigator = *self->_uiContext.navigator;
            // The pop comes first, or it would take away the rewards just pushed. `self` keeps the
            // offer's id readable even if the pop lets go of this controller.
            navigator.Pop();
            navigator.PushState(GameStateId::RewardsSummary,
                                RewardsSummaryState::MakeParam(
                                    OfferRewards(self->_gameContext, self->Offer.offerId), nullptr, false));
        },
        PurchaseContext::Context::Offer);
}

void OfferSummaryState::SetupControllers(const StateParam& stateParam) {
    // The cast gives null for a missing parameter as well as for one of another type; the state
    // then has no controllers, not even the top bar.
    const auto* param = dynamic_cast<const Param*>(stateParam.get());
    if (!param) return;
    RegisterController(_factory.CreateTopBar(nullptr));
    RegisterController(_factory.CreateOfferSummary(*param));
}

}  // namespace velkor
