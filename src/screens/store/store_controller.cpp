/*
 * Runs the store screen: routes a tap on a tile to a daily deal, the piggy bank's pop-up, a
 * chest's details or a plain pack purchase, and keeps the offers section in step with the player's
 * offers. Tiles carry just an id, so a tap is resolved by looking that id up in the profile's
 * deals and the config's packs at that moment. Buy and BuyDailyDeal share the _buying flag, which
 * must be cleared on each way out of a flow that leaves the store alive, or later taps stay
 * ignored. Flows that wait check afterwards that the store is still there before touching the
 * view.
 */
#include "screens/store/store_controller.h"

#include "data/config_database.h"
#include "data/economy/offer_data.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "foundation/text/string_formatter.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/game_state_table.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/rewards/rewards_summary.h"
#include "screens/store/car_offer_card.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "store/store.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr const char* Location = "Store";
constexpr const char* NotEnoughForDealAction = "buy daily data";
// Both creates the section and finds it again in SetupOffers, so the two uses must stay the same
// string.
constexpr const char* OffersSection = "Offers";

/// Null when the profile holds no deal of that id.
template <class Profile>
auto* FindDeal(Profile& profile, UniqueId id) {
    // The pointer leads into the profile's own deals, so it must not be kept past a renewal of
    // them or across a co_await. A const profile gives a pointer to a const deal.
    auto& deals = profile.dailyDeals.deals;
    const auto found = std::ranges::find(deals, id, &DailyDeals::DailyDeal::id);
    return found != deals.end() ? &*found : nullptr;
}

// Lets OnClick fall back to a direct purchase when the state table has no row for the chest
// details.
bool IsRegistered(GameStateId id) {
    return std::ranges::count(GameStateTable(), id, &GameStateRow::id) > 0;
}

}  // namespace

// The two contexts that the constructor also takes are not passed here: Make supplies them.
auto ViewControllerFactory::CreateStore(std::string locationComingFrom,
                                        std::optional<std::string> scrollToSection,
                                        std::optional<Vector2> currentScroll) const
    -> Made<IStoreController> {
    return Make<StoreController>(std::move(locationComingFrom), std::move(scrollToSection), currentScroll);
}

// Keeps the arguments for later; offers, scrolling and analytics wait for Present.
StoreController::StoreController(GameContext& gameContext, UIContext& uiContext,
                                 std::string locationComingFrom, std::optional<std::string> scrollToSection,
                                 std::optional<Vector2> currentScroll)
    : ViewController(gameContext, uiContext),
      _sectionOrder{PackCategory::Offer,
                    PackCategory::PiggyBank,
                    PackCategory::Daily,
                    PackCategory::ChestBlueprint,
                    PackCategory::ChestUpgradeKit,
                    PackCategory::Soft,
                    PackCategory::Hard},
      _scrollToSection(std::move(scrollToSection)),
      _locationComingFrom(std::move(locationComingFrom)),
      _currentScroll(currentScroll) {}

void StoreController::Present(bool wasOnScreen) {
    ViewController::Present(wasOnScreen);
    // Comes before the scrolling: it may add the offers section at the top, which moves what lies
    // below and can itself be the section to scroll to.
    SetupOffers();
    // A saved position wins over a section name when both are given.
    if (_currentScroll) {
        _view->ScrollToInstant(*_currentScroll);
    } else if (_scrollToSection) {
        _view->ScrollToSection(*_scrollToSection);
    }
    SetAnalyticsStoreMemory();
    _gameContext.analytics->StoreEnter(_locationComingFrom, GetAnalyticsStoreContents());
}

void StoreController::Dismiss() {
    // The exchange empties _offers before the first dismissal, so a DismissOffer called back
    // during the loop finds nothing and cannot disturb the iteration. The old map lives until the
    // loop ends and keeps the containers alive.
    for (const auto& [id, offer] : std::exchange(_offers, {})) DismissChild(offer);
    ViewController::Dismiss();
    _gameContext.analytics->StoreExit();
}

// The handlers capture a bare this, so no subscription may outlive the controller; a new one
// belongs in _subscriptions with the rest.
void StoreController::RegisterViewEvents() {
    ViewController::RegisterViewEvents();
    _subscriptions += _view->OnClickItem.Subscribe([this](IStoreItem& tile) { OnClick(tile); });
    _subscriptions += _view->OnBack.Subscribe([this] { Back(); });
    _subscriptions += _view->OnNeedRefresh.Subscribe([this] { OnNeedRefresh(); });
    _subscriptions += _view->OnPiggyBankInfo.Subscribe([this] { ShowPiggyBankInfo(); });
}

void StoreController::ShowPiggyBankInfo() {
    // The tile's information button explains the piggy bank as the piggy bank's own pop-up does.
    _gameContext.menuAudioPlayer->MainClick();
    const auto image =
        _gameContext.configDatabase->GetProfileImage(_gameContext.privateProfile->ProfileImageId());
    // An image id without a config entry gives an empty sprite name instead of a null dereference.
    _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreatePiggyBankInfoPopUp(
        {.ProfileSprite = image ? image->sprite : std::string()}));
}

// Drops the offers and the section refs together, then builds both again from the profile. Unlike
// Present it neither scrolls nor sends StoreEnter, so a resync does not count as another visit.
void StoreController::OnResync() {
    for (const auto& [id, offer] : std::exchange(_offers, {})) offer->Dismiss();
    _sections.clear();
    SetupOffers();
    SetAnalyticsStoreMemory();
}

void StoreController::OnBack() {
    _gameContext.menuAudioPlayer->MainBack();
}

void StoreController::OnClick(IStoreItem& tile) {
    // One purchase at a time: a second press, or a press on another tile, waits for the first to end.
    if (_buying) return;
    _gameContext.menuAudioPlayer->MainClick();
    const UniqueId id = tile.PackId();
    if (const DailyDeals::DailyDeal* deal = FindDeal(*_gameContext.privateProfile, id))
        return BuyDailyDeal(*deal);
    const auto& piggyBankPack = _gameContext.configDatabase->PiggybankPack();
    // Tested before FindPack, so the bank opens its pop-up even if the packs also hold its id;
    // past this point it would be bought like any other pack.
    if (piggyBankPack && id == piggyBankPack->id) return PiggyBankClicked();
    const auto pack = FindPack(id);
    // A tile of neither a deal nor a pack, such as a deal that a refresh has just replaced, buys nothing.
    if (!pack) return;
    // A chest goes on to its details when that state is registered. A chest without that state, or
    // a pack of another kind such as currency, is bought straight from the tile.
    if (!IsChest(pack->category) || !IsRegistered(GameStateId::PackChestDetails)) return Buy(tile);

    Navigator& navigator = *_uiContext.navigator;
    // The scroll is written into the parameter that the Store state already holds, and before the
    // push, while the view still stands where the player left it. If the state has no
    // StoreStateParams, the position is not kept.
    if (const auto store =
            std::dynamic_pointer_cast<StoreStateParams>(navigator.PeekStateParam(GameStateId::Store)))
        store->currentScroll = _view->GetCurrentScroll();
    auto param = std::make_shared<PackChestParam>();
    param->packId = pack->id;
    navigator.PushState(GameStateId::PackChestDetails, param);
}

// Does not set _buying, since opening the pop-up is not yet a purchase; the pop-up's controller
// guards its own presses.
void StoreController::PiggyBankClicked() {
    PopUpManager& popUps = *_uiContext.popUpManager;
    // Both tests are needed: the weak pointer may still lock for a pop-up that has closed but is
    // held elsewhere.
    if (const auto open = _piggyBankPopUp.lock(); open && popUps.IsShowing(*open)) return;
    _gameContext.menuAudioPlayer->MainClick();
    auto popUp = _gameContext.factory->CreatePiggyBankPopUp();
    // Must precede ShowPopUp, which is given the pointer by move and leaves the local one empty.
    _piggyBankPopUp = popUp;
    popUps.ShowPopUp(std::move(popUp));
}

// Null for an id that is no pack; callers test for it.
std::shared_ptr<const StorePackData> StoreController::FindPack(UniqueId id) const {
    return _gameContext.configDatabase->Packs().Get(id);
}

void StoreController::Buy(IStoreItem& tile) {
    const auto pack = FindPack(tile.PackId());
    if (!pack) return;
    // Set after the pack is found, because the early return above has no matching EndPurchase and
    // would leave the store ignoring taps.
    _buying = true;
    const PurchaseAnalyticsCommonArgs args{.purchaseItemId = tile.PackId(),
                                           .kind = std::string(EnumName(pack->category)),
                                           .location = Location,
                                           .buyable = pack,
                                           .store = _gameContext.store,
                                           .database = _gameContext.configDatabase};
    // The purchase may end after the store is gone. The callback tests this weak pointer before
    // using this, and does not itself keep the controller alive.
    const std::weak_ptr<IViewController> alive = shared_from_this();
    // The tile's flash is fetched now and stored in the callback, so the tile itself is not needed
    // when the order ends. The flag is cleared whatever the result, but the flash needs success
    // and confirmation: no error with confirmed false frees the store without a flash.
    StoreUtils::Buy(_gameContext, _uiContext, pack, args,
                    [this, alive, flash = tile.OnBuy()](OrderError error, StoreCurrency, bool confirmed) {
                        if (alive.expired()) return;
                        EndPurchase();
                        if (error == OrderError::None && confirmed) flash();
                    });
}

void StoreController::BuyDailyDeal(const DailyDeals::DailyDeal& deal) {
    // The rule decides whether the deal can be had; a deal refused for anything but its price, such as one
    // sold out, is not even asked about.
    const ActionOutcome allowed = PurchaseRules::CanBuyDailyDeal(_gameContext.privateProfile->Record(),
                                                                 *_gameContext.configDatabase, deal);
    // A deal refused for its price goes on, with affordable false, so that the player is told what
    // is missing.
    if (!allowed.Done() && !allowed.RefusedAs(ActionRefusal::Kind::CannotPay)) return;
    _buying = true;
    RunDailyDeal(deal, allowed.Done());
}

// Takes the deal by value: the caller's reference points into the profile, whose deals may be
// replaced while the confirmation is open.
Task<> StoreController::RunDailyDeal(DailyDeals::DailyDeal deal, bool affordable) {
    // Keeps the controller alive across the waits, as the code after them uses its members.
    const auto self = Share(this);
    const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
    const PurchaseAnalyticsCommonArgs args{.purchaseItemId = deal.id,
                                           .kind = std::string(EnumName(PackCategory::Daily)),
                                           .location = Location,
                                           .deal = deal,
                                           .store = _gameContext.store,
                                           .database = _gameContext.configDatabase};
    _gameContext.analytics->ClickToPurchase(args);

    // Dereferences price, so it may be called only for a priced deal; both callers test that. It
    // also ends the purchase.
    const auto notEnough = [&] {
        _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateNotEnoughCurrencyPopUp(
            _gameContext.configDatabase->Currencies().Get(price->id), price->amount, NotEnoughForDealAction));
        _gameContext.analytics->PurchaseFail(std::string(EnumName(OrderError::NotEnoughCurrency)), args);
        EndPurchase();
    };
    // A wallet already too small skips the confirmation.
    if (!affordable && price) co_return notEnough();
    const StoreCurrency currency = price ? StoreCurrency::InGameCurrency : StoreCurrency::Free;
    // The presence test must come after the wait, since the store can close while the question is
    // open. A refusal by the player frees the store and sends no PurchaseFail.
    if (!co_await WaitConfirmation(currency, deal) || !IsPresenting()) co_return EndPurchase();

    // The deal may have been renewed or sold out, or the wallet spent, while the player made up their mind:
    // the rule decides on the profile of now, at the price that the player agreed to.
    ActionOutcome bought = _gameContext.Actions().BuyDailyDeal(deal);
    if (bought.RefusedAs(ActionRefusal::Kind::CannotPay) && price) co_return notEnough();
    if (!bought.Done()) {
        _gameContext.analytics->PurchaseFail(std::string(EnumName(OrderError::NotAvailable)), args);
        StoreUtils::ShowPurchaseFailed(_gameContext, _uiContext);
        co_return EndPurchase();
    }

    _gameContext.analytics->PurchaseSuccessful(args);
    // Looked up again because the local deal is a copy from before the purchase. One that is no
    // longer in the profile is shown as sold out.
    const DailyDeals::DailyDeal* current = FindDeal(*_gameContext.privateProfile, deal.id);
    _view->RefreshDailyDeal(deal.id, !current || PurchaseRules::IsSoldOut(*current));
    EndPurchase();
    _uiContext.navigator->PushStates(
        {{GameStateId::Home, nullptr},
         {GameStateId::Store, std::make_shared<StoreStateParams>("Daily")},
         {GameStateId::RewardsSummary,
          RewardsSummaryState::MakeParam(std::move(bought.granted), nullptr, true)}},
        true);
}

// Empty when the reward's currency is not in the config.
std::string StoreController::DealTitle(const ConfigDatabase& database, const DailyDeals::DailyDeal& deal) {
    const auto currency = database.Currencies().Get(deal.rewards.id);
    return currency ? currency->Title(deal.rewards.amount) : std::string();
}

std::string StoreController::DealConfirmationMessage(const ConfigDatabase& database,
                                                     const DailyDeals::DailyDeal& deal) {
    // InSentence is applied to the title alone; the formatted amount is put in front of it
    // afterwards.
    return LocalizedText(ConfirmMessageKey, StringFormatter::FormatAmount(deal.rewards.amount, true) + " " +
                                                StoreUtils::InSentence(DealTitle(database, deal)));
}

// Answers true at once for a deal without a price, so a free deal is never asked about. The deal
// is taken by reference and read after the coroutine starts, so the caller must keep it alive
// until the answer, as RunDailyDeal does by awaiting with its own copy.
Task<bool> StoreController::WaitConfirmation(StoreCurrency currency, const DailyDeals::DailyDeal& deal) {
    const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
    if (currency != StoreCurrency::InGameCurrency || !price) co_return true;
    const auto asset = _gameContext.configDatabase->Currencies().Get(price->id);
    co_return co_await StoreUtils::Confirm(
        _gameContext, _uiContext, DealConfirmationMessage(*_gameContext.configDatabase, deal),
        Utils::FormatNumber(price->amount), asset ? asset->icon : std::string());
}

void StoreController::OnNeedRefresh() {
    RefreshDailyDeals();
}

Task<> StoreController::RefreshDailyDeals() {
    const auto self = Share(this);
    const auto providers = _gameContext.Metagame();
    auto reply = co_await providers->store.GetDailyDeals();
    // On an error the profile and the tiles stay as they were.
    if (reply.error)
        co_return Log::Warning("The daily deals could not be renewed: {}", reply.error->ToString());
    if (!IsPresenting()) co_return;
    // Comes before MockDailyDeals, so the section is built from the renewed deals.
    _gameContext.Actions().TakeDailyDeals(std::move(reply.record.deals));
    OrderedMap<std::string, StoreModel::Divisor> sections;
    MockDailyDeals(sections);
    const auto* daily = FindValue(sections, std::string(EnumName(PackCategory::Daily)));
    // No deals at all: the section is emptied and hidden, with the server's time kept for its header.
    _view->RefreshDailyDeals(
        daily ? *daily : StoreModel::Divisor{.RefreshAt = _gameContext.privateProfile->dailyDeals.refreshAt});
}

std::vector<PlayerOffer> StoreController::GetOffersFromProfile() const {
    std::vector<PlayerOffer> offers;
    // Read once, so that all offers are judged against the same moment.
    const DateTime now = Service<WallClock>().UtcNow();
    for (const PlayerOffer& offer : _gameContext.privateProfile->Offers()) {
        if (PurchaseRules::IsOnSale(offer, *_gameContext.configDatabase, now)) offers.push_back(offer);
    }
    return offers;
}

void StoreController::SetupOffers() {
    const std::vector<PlayerOffer> offers = GetOffersFromProfile();
    // Without offers no section is created, so no empty header appears and _sections has no entry
    // for it.
    if (offers.empty()) return;
    UIRect& attachPoint = _view->CreateSection(OffersSection, true, std::nullopt);
    SceneObject& section = _view->FindSection(OffersSection)->Owner();
    section.SetSiblingIndex(0);
    _sections[StoreSection::Offers] = UIRect::Of(section);
    for (const PlayerOffer& offer : offers) {
        const UniqueId id = offer.offerId;
        // The callback captures a copy of the id, because offer refers to a local list that is
        // gone by the time the offer is dismissed.
        PresentOffer(_gameContext.factory->CreateOfferController(attachPoint, offer,
                                                                 [this, id] { DismissOffer(id); }));
    }
}

void StoreController::PresentOffer(const std::shared_ptr<OfferContainer>& container) {
    // A second offer with the same id is not presented.
    if (_offers.contains(container->Offer.offerId)) return;
    _offers.emplace(container->Offer.offerId, container);
    PresentChild(container, false);
    // Shows the section again if DismissOffer had hidden it. Indexing adds a null ref when no
    // section was made, hence the test.
    if (const auto section = _sections[StoreSection::Offers]) section->Owner().SetActive(true);
}

void StoreController::DismissOffer(UniqueId offerId) {
    const auto found = _offers.find(offerId);
    // A repeated dismissal, or one after the map was emptied, does nothing.
    if (found == _offers.end()) return;
    DismissChild(found->second);
    _offers.erase(found);
    // The section is hidden and not removed once its last offer goes, so PresentOffer can bring it
    // back.
    if (_offers.empty()) {
        if (const auto section = _sections[StoreSection::Offers]) section->Owner().SetActive(false);
    }
}

void StoreController::SetAnalyticsStoreMemory() {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    _gameContext.analytics->SetStoreEventsMemory(profile.playerTrophies, profile.inventory,
                                                 profile.userWallet);
}

std::string StoreController::GetAnalyticsStoreContents() const {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const PrivateProfile& profile = *_gameContext.privateProfile;
    std::vector<std::shared_ptr<const StorePackData>> packs;
    std::vector<DailyDeals::DailyDeal> deals;
    // Sorts the tiles by what they stand for: daily tiles are looked up as deals, the rest as
    // packs, and ids that no longer resolve are skipped. The piggy bank's section is left out
    // because the bank is passed on its own from the profile.
    for (const auto& [name, section] : MocksFromConfigs()) {
        for (const auto& tile : section.Packs) {
            if (tile->Category == PackCategory::Daily) {
                if (const auto* deal = FindDeal(profile, tile->Id)) deals.push_back(*deal);
            } else if (name != EnumName(PackCategory::PiggyBank)) {
                if (auto pack = FindPack(tile->Id)) packs.push_back(std::move(pack));
            }
        }
    }
    std::vector<std::shared_ptr<const OfferData>> offers;
    // Uses the same sale filter as SetupOffers, so an expired offer is not reported.
    for (const PlayerOffer& offer : GetOffersFromProfile())
        offers.push_back(database.Offers().Get(offer.offerId));
    return VelkorAnalyticsStoreParse::GetStoreContents(packs, deals, offers, profile.piggyBank,
                                                       _gameContext.store.get(), database);
}

}  // namespace velkor
