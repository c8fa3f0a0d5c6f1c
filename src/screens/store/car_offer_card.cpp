/*
 * Shows a car offer in the store and counts down to its end. The container decides by the offer's
 * layout whether there is a card and renews it after a dismissal, the controller fills the card
 * and opens the summary, and the view runs the clock. Expiry travels the other way: the view
 * raises a callback that the container was given and handed down through the controller.
 */
#include "screens/store/car_offer_card.h"

#include <cmath>

#include "data/config_database.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/reward_controller.h"
#include "screens/store/offer_pop_up.h"
#include "ui/theme/theme.h"

namespace velkor {

void CarOfferView::Setup(const CarOfferViewModel& model) {
    _packId = model.PackId;
    labelHeader->SetText(model.Header);
    labelSubHeader->SetText(model.SubHeader);
    labelPrice->SetText(model.Price);
    _expiresAt = model.ExpiresAt;
    imageCar->SetSprite(model.SpriteCar);
}

void CarOfferView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    _counting = true;
    // Writes the remaining time at once, so that the label does not show an old text until the
    // first update.
    Step();
}

void CarOfferView::Dismiss() {
    _counting = false;
    AView::Dismiss();
}

void CarOfferView::Expire() {
    // The callback is moved out before it runs. If it dismisses the card or leads back here, the
    // member is already empty and expiry is not reported twice.
    if (auto expired = std::exchange(OnExpired, nullptr)) expired();
}

void CarOfferView::OnUpdate() {
    if (_counting) Step();
}

void CarOfferView::Step() {
    // A card hidden along with a parent stops its clock without reporting expiry. Becoming visible
    // again does not restart it; the next `Present` does.
    if (!Owner().IsActiveInHierarchy()) {
        _counting = false;
        return;
    }
    // The cast drops the fraction, so 59.9 s reads as 59 and less than a full second already
    // counts as expired. A time in the past gives a negative number, which the next line raises to
    // 0.
    const auto left = static_cast<int64_t>((_expiresAt - Service<WallClock>().UtcNow()).TotalSeconds());
    const int64_t remaining = std::max<int64_t>(left, 0);
    labelRemainingTime->SetText(TimeUtils::PrettyStringFromSeconds(remaining));
    if (remaining > 0) return;
    _counting = false;
    Expire();
}

namespace {

constexpr Vector2 RewardCardSize{300.0f, 440.0f};
constexpr float RewardCardScale = 0.5f;

/// A reward card of the usual size, drawn smaller so that two fit beside each other on the card.
theme::Node RewardSlot(Ref<UIRect>& container) {
    using namespace theme;
    // Scaling changes how the card is drawn, not the room it takes in the layout. The outer area
    // therefore reserves the drawn size, 150 by 220, while the inner one keeps 300 by 440 for the
    // reward's own layout.
    const Vector2 room = RewardCardSize * RewardCardScale;
    return Area(Area()
                    .Size(RewardCardSize.x, RewardCardSize.y)
                    .At(Anchor::Center)
                    .Do([](UIRect& rect) { rect.SetScale(RewardCardScale); })
                    .Into(container))
        .Size(room.x, room.y);
}

}  // namespace

void BuildCarOfferView(CarOfferView& view) {
    using namespace theme;
    const Node timer =
        Row(Gap::Tiny, Icon("glyph/timer", 32), Digits(TextSize::Body).Into(view.labelRemainingTime));
    Compose(
        view,
        Card(Gap::Small, Row(Gap::Small, Badge("store.offer_badge"), Spacer(), timer),
             Heading().Into(view.labelHeader), Caption().Tint(Colors::Muted).Into(view.labelSubHeader),
             Artwork("", {360.0f, 80.0f}).Into(view.imageCar),
             Row(Gap::Small, RewardSlot(view.containerFirstReward), RewardSlot(view.containerSecondReward))
                 .Centered(),
             StyledButton(ButtonKind::Primary, {Digits(TextSize::Body).Into(view.labelPrice)})
                 .Named("OfferBuy")
                 .OnClick([&view] { view.Click(); }))
            .Width(420.0f));
}

CarOfferController::CarOfferController(GameContext& gameContext, UIContext& uiContext, UIRect& attachPoint,
                                       PlayerOffer offer, std::function<void()> onExpired)
    : ViewController(gameContext, uiContext, &attachPoint),
      Offer(std::move(offer)),
      _onExpired(std::move(onExpired)) {}

CarOfferViewModel CarOfferController::GetViewModel() {
    // Without a view model for the offer the card gets a default one, not an error.
    return OfferViewModelFactory::GetViewModel(_gameContext, Offer).value_or(CarOfferViewModel{});
}

void CarOfferController::Setup() {
    // The card has room for two rewards; any after them are not shown.
    const std::array containers{_view->containerFirstReward, _view->containerSecondReward};
    const std::vector<Reward> rewards = OfferRewards(_gameContext, Offer.offerId);
    // Bounded by both lists: an offer with one reward leaves the second slot empty, and one with
    // none leaves both.
    for (size_t index = 0; index < containers.size() && index < rewards.size(); ++index)
        PresentChild(_gameContext.factory->CreateRewardController(rewards[index], *containers[index]));
}

void CarOfferController::RegisterViewEvents() {
    ViewController::RegisterViewEvents();
    _subscriptions += _view->OnClick.Subscribe([this] { OnClick(); });
    // Assigned as a copy, since the view empties its own callback when it fires. Registering again
    // arms the card anew.
    _view->OnExpired = _onExpired;
}

void CarOfferController::OnClick() {
    // The summary gets its own copy of the offer, so it does not depend on this card staying
    // alive.
    auto param = std::make_shared<OfferSummaryStateParam>();
    param->offer = Offer;
    _uiContext.navigator->PushState(GameStateId::OfferSummary, param);
}

OfferContainer::OfferContainer(GameContext& gameContext, UIContext& uiContext, UIRect& attachPoint,
                               PlayerOffer offer, std::function<void()> onExpired)
    : Offer(std::move(offer)),
      _gameContext(gameContext),
      _uiContext(uiContext),
      _attachPoint(attachPoint),
      _onExpired(std::move(onExpired)) {}

// Can run more than once: a card still on screen is dismissed before it is replaced, and clearing
// the pointer ensures that an offer without a card layout does not keep the former one.
void OfferContainer::Init() {
    if (_card && _card->IsPresenting()) _card->Dismiss();
    _card = nullptr;
    const auto data = _gameContext.configDatabase->Offers().Get(Offer.offerId);
    if (data && data->layout == OfferLayoutType::CarOffer)
        _card = _gameContext.factory->CreateCarOffer(_attachPoint, Offer, _onExpired);
}

void OfferContainer::Present(bool wasOnScreen) {
    // A dismissed card has given its view back, so showing the offer again takes a new one.
    if (std::exchange(_cardDismissed, false)) Init();
    // Set before the card is presented, because an offer already past its end can report expiry as
    // soon as its clock first steps.
    _isPresenting = true;
    if (_card) _card->Present(wasOnScreen);
    Presented();
}

void OfferContainer::Dismiss() {
    _isPresenting = false;
    if (_card) _card->Dismiss();
    // Remembered only if there was a card. A container without one has nothing to renew, so its
    // next `Present` skips `Init`.
    _cardDismissed = _card != nullptr;
    Dismissed();
}

auto ViewControllerFactory::CreateOfferController(UIRect& attachPoint, const PlayerOffer& offer,
                                                  std::function<void()> onExpired) const
    -> Made<OfferContainer> {
    // `Make` puts the game and UI contexts in front of these arguments, so their order here
    // follows the rest of the constructor's parameters.
    return Make<OfferContainer>(attachPoint, offer, std::move(onExpired));
}

auto ViewControllerFactory::CreateCarOffer(UIRect& attachPoint, const PlayerOffer& offer,
                                           std::function<void()> onExpired) const
    -> Made<CarOfferController> {
    return Make<CarOfferController>(attachPoint, offer, std::move(onExpired));
}

}  // namespace velkor
