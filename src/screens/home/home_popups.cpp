/*
 * Gathers the greeting pop-ups in two steps: CachePopupsToShow asks each source's Get method and
 * keeps what is not null, and ShowPopups hands the batch to the manager and empties it. The
 * sources answer from the current profile, the config and the stored preferences. Offers also keep
 * a process-wide record of the ids already dealt with, and a time box in the preferences that
 * limits how many may greet the player.
 */
#include "screens/home/home_popups.h"

#include <algorithm>
#include <unordered_set>

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_parts.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/home_links.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "services/rating/velkor_rate_me.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// The offers that this process has queued or passed over; it only grows, across reconnects.
struct ProcessedOffers {
    std::unordered_set<UniqueId> ids;
};

/// A car offer on sale: the pop-up shows no other kind.
bool IsCarOfferOnSale(const ConfigDatabase& database, const PlayerOffer& offer, DateTime now) {
    // The cast also fails for an id that the database does not know, so such an offer counts as
    // not on sale.
    return std::dynamic_pointer_cast<const CarOfferData>(database.Offers().Get(offer.offerId)) &&
           PurchaseRules::IsOnSale(offer, database, now);
}

// Null without a bank or when its tier lies outside the table: with three tiers, 0 to 2 are found,
// and -1 or 3 gives null.
const PiggyBankConfig::DataConfig* TierOf(const GameContext& game) {
    const auto& bank = game.privateProfile->piggyBank.Data();
    const auto& tiers = game.configDatabase->GetPiggyBankData().piggyBankConfigs.data;
    if (!bank || bank->tier < 0 || bank->tier >= std::ssize(tiers)) return nullptr;
    return &tiers[bank->tier];
}

}  // namespace

std::shared_ptr<IHomePopups> CreateHomePopups(GameContext& gameContext, UIContext& uiContext) {
    return std::make_shared<HomePopups>(gameContext, uiContext);
}

void HomePopups::CachePopupsToShow() {
    using Maker = std::shared_ptr<IViewController> (HomePopups::*)();
    // The last entry is stacked on top, so a pending chest is met first and the rate-me request
    // last.
    constexpr std::array<std::pair<Source, Maker>, Sources> InOrder = {{
        {RateMe, &HomePopups::GetRateMePopup},
        {FullPiggyBank, &HomePopups::GetFullPiggyBankPopup},
        {Offer, &HomePopups::GetOfferPopup},
        {LastChancePiggyBank, &HomePopups::GetLastChancePiggyBankPopup},
        {TourPromotion, &HomePopups::GetTourPromotionPopup},
        {PendingChest, &HomePopups::GetPendingChestPopup},
    }};
    PopupsToShow.clear();
    for (const auto& [source, make] : InOrder) {
        // A resync runs the queue again over pop-ups that may still be open; a second copy would lie
        // under the first, and could not be closed once the first has gone.
        if (IsStacked(source)) continue;
        auto popUp = (this->*make)();
        // Stored even when null, so that the source's earlier pop-up is forgotten.
        _shown[source] = popUp;
        if (popUp) PopupsToShow.push_back(std::move(popUp));
    }
}

bool HomePopups::IsStacked(Source source) const {
    // The weak pointer does not keep a closed pop-up alive; once it has expired, the source is
    // free to make a new one.
    const auto popUp = _shown[source].lock();
    return popUp && _uiContext.popUpManager->IsShowing(*popUp);
}

void HomePopups::ShowPopups() {
    if (!PopupsToShow.empty()) _uiContext.popUpManager->ShowPopUps(PopupsToShow);
    PopupsToShow.clear();
}

void HomePopups::DismissPopups() {
    _uiContext.popUpManager->ClearStack();
}

std::shared_ptr<IViewController> HomePopups::GetRateMePopup() {
    if (!_gameContext.rateMe || !_gameContext.rateMe->ShouldDisplayRateMePopUp()) return nullptr;
    return _gameContext.factory->CreateRateMePopUpController();
}

std::shared_ptr<IViewController> HomePopups::GetFullPiggyBankPopup() {
    const PiggyBank& bank = _gameContext.privateProfile->piggyBank;
    const auto* tier = TierOf(_gameContext);
    // Last chance wins over full: both sources open the same pop-up, and this test keeps them from
    // queuing it twice in one pass.
    if (!tier || bank.ShowLastChance() || !FullPiggyBankPopUp::ShowFullPiggyPopup(bank, *tier))
        return nullptr;
    return HomeLinks::CreatePiggyBankPopUp(*_gameContext.factory);
}

std::shared_ptr<IViewController> HomePopups::GetLastChancePiggyBankPopup() {
    if (!_gameContext.privateProfile->piggyBank.ShowLastChance()) return nullptr;
    return HomeLinks::CreatePiggyBankPopUp(*_gameContext.factory);
}

std::shared_ptr<IViewController> HomePopups::GetTourPromotionPopup() {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const auto tour = profile.GetActiveCarTour();
    if (!tour) return nullptr;
    // One entry per car, so each car has its own record of the highest tour promoted.
    const std::string key = std::string(LastTourPromotionShown) + profile.activeCarId.ToString();
    // With 2 stored, tour 3 is promoted and tour 2 is not; a car with no entry counts as 0.
    if (Service<Preferences>().GetInt(key, 0) >= tour->config->tour) return nullptr;
    return HomeLinks::CreateTourPromotionPopUp(*_gameContext.factory, profile.activeCarId, tour->id);
}

std::shared_ptr<IViewController> HomePopups::GetPendingChestPopup() {
    const auto& chests = _gameContext.privateProfile->pendingChests;
    if (chests.empty()) return nullptr;
    // Only the first chest is offered; the others wait for a later pass.
    return _gameContext.factory->CreatePendingChetPopup(chests.front());
}

std::shared_ptr<IViewController> HomePopups::GetOfferPopup() {
    const auto& offers = _gameContext.privateProfile->Offers();
    // CanSeeOffer may start a new time box and write preferences, so it is not a mere question.
    if (offers.empty() || !CanSeeOffer()) return nullptr;
    auto& processed = Service<ProcessedOffers>().ids;
    const ConfigDatabase& database = *_gameContext.configDatabase;
    const DateTime now = Service<WallClock>().UtcNow();
    std::vector<std::pair<const PlayerOffer*, int>> candidates;
    for (const PlayerOffer& offer : offers) {
        if (!OfferCounters::NotSeenOffer(offer.offerId) || !IsCarOfferOnSale(database, offer, now) ||
            processed.contains(offer.offerId))
            continue;
        // The database entry can be read without a null test, because IsCarOfferOnSale has already
        // found it. The pointers refer to the profile's own list, which must not change before the
        // end of this method.
        candidates.emplace_back(&offer, database.Offers()[offer.offerId]->config->priority);
    }
    // Marks the whole list, losers and unsuitable offers included, so they are not queued again in
    // this process. It has to follow the loop above, which would otherwise reject every offer.
    for (const PlayerOffer& offer : offers) processed.insert(offer.offerId);
    if (candidates.empty()) return nullptr;
    // Higher priority first, then the earlier start: of priorities 3, 5 and 5, the 5 that started
    // first wins.
    std::ranges::stable_sort(candidates, [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first->startsAt < b.first->startsAt;
    });
    return HomeLinks::CreateOfferPopup(*_gameContext.factory, *candidates.front().first);
}

bool HomePopups::CanSeeOffer() {
    const auto& offers = _gameContext.privateProfile->Offers();
    const auto& processed = Service<ProcessedOffers>().ids;
    // Once an offer still in the profile has been processed, the time box is not consulted.
    if (std::ranges::any_of(offers,
                            [&](const PlayerOffer& offer) { return processed.contains(offer.offerId); }))
        return true;
    using Keys = GameData::OfferInfo;
    const auto& config = _gameContext.configDatabase->GetGameData().config->offer;
    Preferences& preferences = Service<Preferences>();
    const DateTime now = Service<WallClock>().UtcNow();
    // Without a stored start the box counts from 1970, so a first run falls into the branch below
    // and opens a fresh one.
    const DateTime start =
        DateTime::FromUnixSeconds(preferences.GetInt(Keys::OfferTimeBoxStartsAtSecondsKey, 0));
    // With a box of 3600 seconds opened at 10:00, a check at 11:00 sharp already starts the next
    // one and resets the counts.
    if ((now - start).TotalSeconds() >= config.offerPopupTimeBoxSec) {
        preferences.SetInt(Keys::OffersSeenInCurrentTimeBoxKey, 0);
        for (const PlayerOffer& offer : offers) preferences.SetInt(offer.offerId.ToString(), 0);
        preferences.SetInt(Keys::OfferTimeBoxStartsAtSecondsKey, static_cast<int>(now.ToUnixSeconds()));
        preferences.Save();
        return true;
    }
    // With a limit of 2, counts of 0 and 1 pass and 2 is refused.
    return preferences.GetInt(Keys::OffersSeenInCurrentTimeBoxKey, 0) < config.maxPopupsPerTimebox;
}

}  // namespace velkor
