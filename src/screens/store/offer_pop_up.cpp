/*
 * Shows one offer as a pop-up, counts its showings in the device's preferences and runs its
 * purchase. The factory makes the controller and calls its Setup, which stores the offer, fills
 * the reward slots and raises the counters. Each Present then marks the offer as seen and reports
 * the showing. The view raises events on its buttons and rewrites its count-down on updates; the
 * controller answers the events by closing, buying or opening the store. The free functions look
 * an offer up by id and gather what its purchase and analytics need.
 */
#include "screens/store/offer_pop_up.h"

#include "data/config_database.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/reward_controller.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

// Joins a counter's prefix and its id into one preferences key. The prefixes end in their own
// dash, so nothing is put between the two parts.
std::string Key(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

// Whole seconds until the given time, with the fraction cut off and never below zero: 90.7 seconds
// left gives 90, and an offer that ended 5 seconds ago gives 0 rather than -5.
int64_t SecondsLeft(DateTime expiresAt) {
    return std::max<int64_t>(static_cast<int64_t>((expiresAt - Service<WallClock>().UtcNow()).TotalSeconds()),
                             0);
}

/// A reward card of the offer layout, and the car's column beside the three.
constexpr Vector2 RewardSlot{300.0f, 440.0f};
constexpr float CarColumnWidth = 320.0f;

}  // namespace

// A product without a stored count reads as 0, so a first showing needs no setup.
int OfferCounters::PopupCount(std::string_view sku) {
    return Service<Preferences>().GetInt(Key(PopupCountKey, sku), 0);
}

int OfferCounters::RecurrencesCount(std::string_view sku) {
    return Service<Preferences>().GetInt(Key(RecurrencesCountKey, sku), 0);
}

bool OfferCounters::NotSeenOffer(UniqueId offerId) {
    return Service<Preferences>().GetInt(offerId.ToString(), 0) == 0;
}

// Writes the value that NotSeenOffer tests for, under the same bare id. Changing the key in one of
// them without the other would leave offers unseen for good.
void OfferCounters::PersistAlreadySeen(UniqueId offerId) {
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(offerId.ToString(), 1);
    preferences.Save();
}

std::shared_ptr<const IBuyable> FindOfferBuyable(const GameContext& gameContext, UniqueId offerId) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    if (auto pack = database.Packs().Get(offerId)) return pack;
    return database.Offers().Get(offerId);
}

// An unknown offer gives an empty list instead of failing, so callers can loop over the result
// without a check.
std::vector<Reward> OfferRewards(const GameContext& gameContext, UniqueId offerId) {
    const auto buyable = FindOfferBuyable(gameContext, offerId);
    return buyable ? buyable->Rewards() : std::vector<Reward>();
}

std::optional<PurchaseAnalyticsCommonArgs> OfferPurchaseArgs(const GameContext& gameContext, UniqueId offerId,
                                                             std::string location) {
    // Held for the whole function: the sku below is a reference into this object, and the
    // arguments take their own share of it.
    const auto buyable = FindOfferBuyable(gameContext, offerId);
    if (!buyable) return std::nullopt;
    const std::string& sku = buyable->BuyInfo().productSku;
    // The two counts are read at the moment of the call, so a purchase started from the pop-up
    // comes after the counting done in its Setup.
    return PurchaseAnalyticsCommonArgs{.purchaseItemId = offerId,
                                       .kind = "Offer",
                                       .location = std::move(location),
                                       .buyable = buyable,
                                       .store = gameContext.store,
                                       .database = gameContext.configDatabase,
                                       .offerPopupCount = OfferCounters::PopupCount(sku),
                                       .offerRecurrencesCount = OfferCounters::RecurrencesCount(sku)};
}

void OfferPopUpView::Setup(const CarOfferViewModel& model) {
    imageCar->SetSprite(model.SpriteCar);
    labelHeader->SetText(model.Header);
    labelTitle->SetText(model.SubHeader);
    labelPrice->SetText(model.Price);
    expiresAt = model.ExpiresAt;
    // Writes the time at once, so the label does not keep its old text until the next update.
    Step();
}

void OfferPopUpView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    Step();
}

// Skips the text work while the view's object is inactive; Present writes the time again when the
// view comes back.
void OfferPopUpView::OnUpdate() {
    if (Owner().IsActiveInHierarchy()) Step();
}

void OfferPopUpView::Step() {
    // At the end the pop-up stays, showing nothing left.
    labelRemainingTime->SetText(
        LocalizedText("offer.ends_in", TimeUtils::PrettyStringFromSeconds(SecondsLeft(expiresAt))));
}

// Lays out the pop-up and binds the view's references through Into. Setup, Step and the controller
// use those references unchecked, so this has to run before them.
void BuildOfferPopUpView(OfferPopUpView& view) {
    using namespace theme;
    const Node timer = Pill(Gap::Tiny, Icon("glyph/timer", 32).Tint(Colors::Action),
                            Digits(TextSize::Body).Into(view.labelRemainingTime));
    // Room for a reward card of the offer layout each.
    const Node rewards =
        Row(Gap::Small, Area().Size(RewardSlot.x, RewardSlot.y).Into(view.containerFirstReward),
            Area().Size(RewardSlot.x, RewardSlot.y).Into(view.containerSecondReward),
            Area().Size(RewardSlot.x, RewardSlot.y).Into(view.containerThirdReward));
    const Node car = Column(Gap::Small, Title().Wrapping().Into(view.labelHeader),
                            Heading().Tint(Colors::Accent).Wrapping().Into(view.labelTitle), Spacer(),
                            Layers(Glow(Colors::Accent.WithAlpha(0.35f), CarColumnWidth),
                                   Artwork("", {CarColumnWidth, 180.0f}).Into(view.imageCar)))
                         .Width(CarColumnWidth)
                         .Height(440.0f);
    // The width is the car column, three reward cards and three small gaps, one after the car and
    // two between the cards: 320 + 3 * 300 = 1220, plus the gaps.
    PopUp(view,
          Column(Gap::Medium, Row(Gap::Small, Badge("store.offer_badge", Colors::Action), Spacer(), timer),
                 Row(Gap::Small, car, rewards),
                 Row(Gap::Medium,
                     SecondaryButton("offer.see_in_store", "glyph/storefront")
                         .Named("OfferSeeInStore")
                         .OnClick(view, &OfferPopUpView::GoToStorePress),
                     StyledButton(ButtonKind::Primary, {Digits().Into(view.labelPrice)})
                         .Named("OfferPopUpBuy")
                         .MinWidth(280.0f)
                         .OnClick(view, &OfferPopUpView::BuyPress))
                     .AlignSelf(Align::End))
              .Width(CarColumnWidth + 3.0f * RewardSlot.x + 3.0f * Gap::Small),
          CloseButton().OnClick(view, &OfferPopUpView::CloseButtonPress));
}

auto ViewControllerFactory::CreateOfferPopupController(const PlayerOffer& playerOffer) const
    -> Made<OfferPopUpController> {
    auto popUp = std::make_shared<OfferPopUpController>(_gameContext, _uiContext);
    popUp->Setup(playerOffer);
    return popUp;
}

// The order matters: the offer is stored first because the lookups below use its id, and the
// product id is set before CountShowing builds its keys from it.
void OfferPopUpController::Setup(PlayerOffer offer) {
    playerOffer = std::move(offer);
    const auto data = _gameContext.configDatabase->Offers().Get(playerOffer.offerId);
    _sku = data ? data->BuyInfo().productSku : std::string();
    // Room for the three rewards of the largest offer: one left out would be bought unseen.
    RewardControllerDisplayOptions options;
    options.layout = RewardControllerDisplayOptions::LayoutType::Offer;
    const std::array containers{_view->containerFirstReward, _view->containerSecondReward,
                                _view->containerThirdReward};
    const std::vector<Reward> rewards = OfferRewards(_gameContext, playerOffer.offerId);
    // Stops at the shorter of the two lists: an offer with two rewards fills the first two slots
    // and leaves the third empty.
    for (size_t index = 0; index < containers.size() && index < rewards.size(); ++index)
        PresentChild(
            _gameContext.factory->CreateRewardController(rewards[index], *containers[index], &options));
    ResetView();
    CountShowing();
}

// Runs once per Setup, not per Present, so a pop-up that is presented again is not counted twice.
// With a stored count of 2, making the pop-up raises it to 3, and its Presents then report 3.
void OfferPopUpController::CountShowing() const {
    Preferences& preferences = Service<Preferences>();
    const auto bump = [&](const std::string& key) {
        preferences.SetInt(key, preferences.GetInt(key, 0) + 1);
    };
    bump(std::string(GameData::OfferInfo::OffersSeenInCurrentTimeBoxKey));
    bump(Key(OfferCounters::PopupCountKey, _sku));
    const auto data = _gameContext.configDatabase->Offers().Get(playerOffer.offerId);
    if (data && data->isRecurrent) {
        // Each start of a recurring offer is counted once, however often its pop-up is made.
        const int start = static_cast<int>(playerOffer.startsAt.ToUnixSeconds());
        // The start time is both part of the key and the stored value. For a start of 1000, the
        // first pop-up reads 0, counts the recurrence and stores 1000; the next one reads 1000 and
        // skips it. A later start has a new key and counts again.
        const std::string last = Key(OfferCounters::LastTimeOfferRecurredKey, std::to_string(start));
        if (preferences.GetInt(last, 0) != start) {
            bump(Key(OfferCounters::RecurrencesCountKey, _sku));
            preferences.SetInt(last, start);
        }
    }
    // One save at the end covers all the counters raised above.
    preferences.Save();
}

// An offer for which the factory yields no model shows an empty one rather than failing.
CarOfferViewModel OfferPopUpController::GetViewModel() {
    return OfferViewModelFactory::GetViewModel(_gameContext, playerOffer).value_or(CarOfferViewModel{});
}

void OfferPopUpController::Present(bool wasOnScreen) {
    ViewController::Present(wasOnScreen);
    MarkSeen();
    // Hands analytics the current trophies, inventory and wallet before the showing is reported
    // below.
    OnResync();
    _gameContext.analytics->OfferPopUpShown(playerOffer.offerId, OfferCounters::PopupCount(_sku),
                                            OfferCounters::RecurrencesCount(_sku));
}

// Takes two Presents: the first sets a flag under the prefixed key and leaves the offer unseen,
// the second finds the flag and writes the mark that NotSeenOffer reads. Later ones write the same
// mark again.
void OfferPopUpController::MarkSeen() const {
    // The offer counts as seen for the home queue from its second showing on.
    Preferences& preferences = Service<Preferences>();
    const std::string once = Key(OfferCounters::HasAlreadySeenKey, playerOffer.offerId.ToString());
    if (preferences.GetInt(once, 0) != 0) {
        OfferCounters::PersistAlreadySeen(playerOffer.offerId);
        return;
    }
    preferences.SetInt(once, 1);
    preferences.Save();
}

void OfferPopUpController::OnResync() {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    _gameContext.analytics->SetStoreEventsMemory(profile.playerTrophies, profile.inventory,
                                                 profile.userWallet);
}

void OfferPopUpController::RegisterViewEvents() {
    // Not the base's: the pop-up keeps what it was made with across a reconnect.
    _subscriptions += _view->OnBuy.Subscribe([this] { OnBuy(); });
    _subscriptions += _view->OnClose.Subscribe([this] { OnClose(); });
    _subscriptions += _view->OnGoToStore.Subscribe([this] { OnGoToStore(); });
}

void OfferPopUpController::OnClose() {
    _gameContext.menuAudioPlayer->MainBack();
    _uiContext.popUpManager->Back();
}

void OfferPopUpController::OnBuy() {
    const auto args = OfferPurchaseArgs(_gameContext, playerOffer.offerId, "OfferPopUp");
    // Returns before the flag is set, so an offer that cannot be found does not block later
    // presses.
    if (!args || _buying) return;
    _buying = true;
    // The callback holds a share of the controller instead of a bare pointer, since the answer may
    // arrive after the pop-up has left the stack.
    StoreUtils::Buy(
        _gameContext, _uiContext, args->buyable, *args,
        [self = Share(this)](OrderError error, StoreCurrency, bool confirmedPopup) {
            // Cleared before the early returns, so a failed or cancelled purchase leaves the
            // pop-up open and ready for another press.
            self->_buying = false;
            if (error != OrderError::None || !confirmedPopup) return;
            // A billing answer may come once home has cleared its pop-ups away.
            if (!self->IsPresenting()) return;
            self->_gameContext.menuAudioPlayer->MainBack();
            // The order's delivery has applied the rewards already. The summary comes first: closing the
            // last pop-up over home would start home's tutorial steps under it.
            self->_uiContext.navigator->PushState(
                GameStateId::RewardsSummary,
                RewardsSummaryState::MakeParam(OfferRewards(self->_gameContext, self->playerOffer.offerId),
                                               nullptr, false));
            self->ClosePopUp();
        },
        PurchaseContext::Context::Offer);
}

void OfferPopUpController::OnGoToStore() {
    // Pop-ups go first, then the store and the summary are pushed together, with the summary last
    // and so on top of the store.
    _uiContext.popUpManager->ClearStack();
    auto summary = std::make_shared<OfferSummaryStateParam>();
    summary->offer = playerOffer;
    _uiContext.navigator->PushStates(
        {{GameStateId::Store,
          std::make_shared<StoreStateParams>("OfferPopup." + playerOffer.offerId.ToString())},
         {GameStateId::OfferSummary, std::move(summary)}});
}

}  // namespace velkor
