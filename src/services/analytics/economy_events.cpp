// The sink's events about spending: the store, the piggy bank, chests and balances.
#include "data/config_database.h"
#include "engine/core/text.h"
#include "metagame/legacy/rewards.h"
#include "metagame/profile/chest_item.h"
#include "metagame/profile/private_profile.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/sending.h"
#include "services/social/facebook_sdk_wrapper.h"

namespace velkor {
namespace {

using namespace analytics;
using VelkorAnalyticsStoreParse::GetAnalyticsBuyableParams;

// Tiers below 5 count as low, 5 to 24 as mid, and 25 upwards as high.
constexpr int LowestMidTier = 5;
constexpr int LowestHighTier = 25;

// On a shared key the second set wins. The first is taken by value, so passing the stored visit
// joins a copy and leaves the member untouched.
EventParameters Joined(EventParameters first, const EventParameters& second) {
    for (const auto& [key, value] : second) first[key] = value;
    return first;
}

/// 0 for a car that is not unlocked with blueprints.
int GetBlueprints(const CarItem& car, const UserWallet& wallet) {
    const CarPart* master = car.Data()->config->FindPart(CarPartIdentifier::master);
    if (!master) return 0;
    // The cost of the master part's first level tells which blueprint currency belongs to the car.
    // The part must have at least one level, since front() on an empty list is undefined.
    const auto blueprints =
        wallet.GetCurrencyByType(CurrencyType::Blueprint, master->levels.front().BuyInfo().currencyCost);
    // A wallet that holds no matching currency counts as 0, and of several matches the first is
    // taken.
    return blueprints.empty() ? 0 : wallet.GetCurrencyAmount(blueprints.front().id);
}

// Builds an object keyed by car id, for use as a single event parameter.
std::string CarsPortfolio(const PlayerInventory& inventory, const UserWallet& wallet) {
    Json portfolio = Json::Object();
    for (const auto& car : inventory.GetAllCars()) {
        Json levels =
            Json::Object({{"AbsoluteLevel", car->GetCurrentAbsoluteLevel(CarPartIdentifier::master)},
                          {"Blueprints", ValueOf(GetBlueprints(*car, wallet))}});
        for (const CarPartIdentifier part : GetModulePartIdentifiers())
            levels[ValueOf(part)] = ValueOf(car->GetCurrentAbsoluteLevel(part));
        // The inner object is stored as text, not nested, so a reader has to parse the value of
        // each car a second time.
        portfolio[ValueOf(car->GetUniqueId())] = levels.Dump();
    }
    return portfolio.Dump();
}

std::string UpgradeKitsPortfolio(const UserWallet& wallet) {
    Json portfolio = Json::Object();
    for (const auto& [id, amount] : wallet.GetCurrencies(CurrencyType::UpgradeKit))
        portfolio[ValueOf(id)] = ValueOf(amount);
    return portfolio.Dump();
}

// For a bank "gold" at tier 3 the id is sent as "gold3", next to the tier itself.
EventParameters PiggyBankTier(const std::string& piggyBankId, int tier) {
    return {{"piggy_bank_id", piggyBankId + ValueOf(tier)}, {"piggy_bank_tier", ValueOf(tier)}};
}

// Shares no key with PiggyBankTier, so joining the two loses nothing.
EventParameters PiggyBankOffer(float fillRatio, bool lastChance, bool isFree, int expectedTier) {
    return {{"piggy_bank_fill_ratio", ValueOf(fillRatio)},
            {"piggy_bank_is_last_chance", ValueOf(lastChance)},
            {"piggy_bank_is_free", ValueOf(isFree)},
            {"expectedTier", ValueOf(expectedTier)}};
}

// The caller names the key for the tour because the events differ: OpenChest uses "ChestTour", the
// other chest events "ChestLeague". Making them one would change the fields that are sent.
EventParameters ChestParameters(const ChestItem& chest, const std::string& tourKey) {
    return {{"ChestId", ValueOf(chest.GetUniqueId())},
            {"ChestName", chest.data->config.name},
            {"ChestType", ValueOf(chest.Type())},
            {tourKey, ValueOf(chest.tour)}};
}

EventParameters BalanceChange(int delta, int balanceAfter) {
    return {{"BalanceAfter", ValueOf(balanceAfter)}, {"Delta", ValueOf(delta)}};
}

}  // namespace

void VelkorAnalytics::SetStoreEventsMemory(const PlayerTrophies& trophies, const PlayerInventory& inventory,
                                           const UserWallet& wallet) {
    // The whole map is replaced, so nothing of the previous visit remains. The new interaction id
    // marks the events that belong together.
    _storeVisit = {{"HighestUnlockedTour", ValueOf(trophies.GetHighestUnlockedTour())},
                   {"CarsPortfolio", CarsPortfolio(inventory, wallet)},
                   {"UpgradeKitsPortfolio", UpgradeKitsPortfolio(wallet)},
                   {"Hard", ValueOf(wallet.GetHardCurrency())},
                   {"Soft", ValueOf(wallet.GetSoftCurrency())},
                   {"InteractionId", ValueOf(UniqueId::Generate())}};
}

void VelkorAnalytics::StoreEnter(const std::string& locationComingFrom, const std::string& contents) {
    // The two extra fields go into the joined copy, so StoreExit sends the record without them.
    SendEvent("Store_Enter",
              Joined(_storeVisit, {{"ComingFrom", locationComingFrom}, {"Contents", contents}}));
}

void VelkorAnalytics::StoreExit() {
    SendEvent("Store_Exit", _storeVisit);
}

void VelkorAnalytics::ClickToPurchase(const PurchaseAnalyticsCommonArgs& args) {
    // Should the item's parameters use a key of the visit, the item's value is the one sent.
    SendEvent("ClickToPurchase", Joined(_storeVisit, GetAnalyticsBuyableParams(args)));
}

void VelkorAnalytics::PurchaseSuccessful(const PurchaseAnalyticsCommonArgs& args) {
    SendEvent("PurchaseSuccessful", Joined(_storeVisit, GetAnalyticsBuyableParams(args)));
}

void VelkorAnalytics::PurchaseFail(const std::string& reason, const PurchaseAnalyticsCommonArgs& args) {
    EventParameters parameters = Joined(_storeVisit, GetAnalyticsBuyableParams(args));
    // Written after the join, so it replaces any "Reason" that came from the item.
    parameters["Reason"] = reason;
    SendEvent("PurchaseFail", parameters);
}

void VelkorAnalytics::BuyItem() {
    SendEvent("BuyItem");
}

void VelkorAnalytics::OfferPopUpShown(UniqueId id, int offerPopupCount, int offerRecurrencesCount) {
    SendEvent("ShowOfferPopup", {{"OfferID", ValueOf(id)},
                                 {"OfferPopupCount", ValueOf(offerPopupCount)},
                                 {"OfferRecurrence", ValueOf(offerRecurrencesCount)}});
}

void VelkorAnalytics::PurchaseIap(int expectedTier, const std::string& sku) {
    SendEvent("PurchaseIap", {{"sku", sku}, {"expectedTier", ValueOf(expectedTier)}});
    // One purchase gives two attribution events: this general one for any tier, and then one for
    // its price band.
    SendAdjustEvent(Tokens().purchase, false);
    // Tested from the top down: 25 is high, 24 and 5 are mid, 4 is low. With the mid test first, a
    // tier of 25 would count as mid.
    SendAdjustEvent(expectedTier >= LowestHighTier  ? Tokens().highPurchase
                    : expectedTier >= LowestMidTier ? Tokens().midPurchase
                                                    : Tokens().lowPurchase,
                    false);
    LogFacebookPurchaseEvent(sku, expectedTier);
}

void VelkorAnalytics::LogFacebookPurchaseEvent(const std::string& sku, int expectedTier) {
    // The price tier stands for the amount, in dollars.
    if (_facebookLogger)
        _facebookLogger->LogPurchase(expectedTier, "USD", Json::Object({{"velkor_purchase_sku", sku}}));
}

void VelkorAnalytics::PiggyBankFillEnoughToOpen(const std::string& piggyBankId, int tier) {
    SendEvent("Partial_Fill_piggy", PiggyBankTier(piggyBankId, tier));
}

void VelkorAnalytics::PiggyBankFillFull(const std::string& piggyBankId, int tier) {
    SendEvent("Full_Fill_Piggy", PiggyBankTier(piggyBankId, tier));
}

void VelkorAnalytics::PiggyBankRefuse(const std::string& piggyBankId, int tier, float fillRatio,
                                      bool lastChance, bool isFree, int expectedTier) {
    SendEvent("Refused_Piggy_Bank", Joined(PiggyBankTier(piggyBankId, tier),
                                           PiggyBankOffer(fillRatio, lastChance, isFree, expectedTier)));
}

void VelkorAnalytics::PiggyBankPurchase(const std::string& piggyBankId, int tier, float fillRatio,
                                        bool lastChance, bool isFree, int expectedTier) {
    SendEvent("Purchased_Piggy_Bank", Joined(PiggyBankTier(piggyBankId, tier),
                                             PiggyBankOffer(fillRatio, lastChance, isFree, expectedTier)));
}

void VelkorAnalytics::OpenChest(const ChestItem& chest, const legacy::Reward& rewards,
                                const ConfigDatabase& database) {
    EventParameters parameters = ChestParameters(chest, "ChestTour");
    // Rewards without currency add no fields. Otherwise each currency id becomes a key of its own
    // beside the chest's fields, so the set of keys varies between events.
    if (rewards.currency) {
        for (const auto& [id, amount] : rewards.currency->currencies)
            parameters[ValueOf(id)] = ValueOf(amount);
    }
    std::vector<std::string> cards;
    for (const auto& card : rewards.cards) {
        const auto car = database.Cars().Get(card.itemId);
        // A card whose car is not in the database keeps its place as an empty entry. Cards for
        // Falcon (5), an unknown car and Comet (2) are joined as "Falcon_5--Comet_2".
        cards.push_back(car ? car->config->name + "_" + ValueOf(card.quantity) : "");
    }
    // The field is left out, not sent empty, when the chest held no cards.
    if (!cards.empty()) parameters["CarCards"] = Text::Join(cards, "-");
    SendEvent("Open_Chest", parameters);
}

void VelkorAnalytics::StartUnlockingChest(const ChestItem& chest) {
    SendEvent("Start_UnlockingChest", ChestParameters(chest, "ChestLeague"));
}

void VelkorAnalytics::ChestReceived(const ChestItem& chest) {
    SendEvent("ChestReceived", ChestParameters(chest, "ChestLeague"));
}

void VelkorAnalytics::CardsCurrencyVar(const BaseItem& item, int delta) {
    // The pointer form of the cast gives null for an item that is not a car, where a reference
    // cast would throw.
    const auto* car = dynamic_cast<const CarItem*>(&item);
    if (!car || car->Data()->config->name.empty()) return;
    // The amount is what the item holds now, so the delta must have been applied already for the
    // two to agree.
    SendEvent("CardsCurrencyVar",
              Joined({{"ItemName", car->Data()->config->name}}, BalanceChange(delta, item.Amount())));
}

void VelkorAnalytics::SoftCurrencyVar(int delta, int balanceAfter) {
    SendEvent("SoftCurrencyVar", BalanceChange(delta, balanceAfter));
}

void VelkorAnalytics::HardCurrencyVar(int delta, int balanceAfter) {
    SendEvent("HardCurrencyVar", BalanceChange(delta, balanceAfter));
}

}  // namespace velkor
