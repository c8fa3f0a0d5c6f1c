/*
 * Declares the sink that game code reaches through the analytics interface: callers report what
 * happened, and the sink builds named parameters and sends them as events. Most calls stand alone,
 * but the store calls share state. SetStoreEventsMemory records the player's holdings and a fresh
 * interaction id, and the store and purchase events that follow carry that record. A store
 * purchase may also reach attribution and the social network, the latter only if a logger was
 * given.
 */
#pragma once

#include <memory>
#include <optional>

#include "foundation/reporting/event_parameters.h"
#include "services/analytics/velkor_analytics.h"

namespace velkor {

// A declaration is enough here, since a shared pointer may hold an incomplete type. Code that
// calls the logger must include its full definition.
class IFacebookAnalyticsLogger;

/// Turns what the player does into events for the analytics module, and into attribution events.
/// Events are dropped until the module has started.
class VelkorAnalytics final : public IVelkorAnalytics {
public:
    /// Without a logger, the social network hears of no purchase.
    explicit VelkorAnalytics(std::shared_ptr<IFacebookAnalyticsLogger> facebookLogger = nullptr)
        : _facebookLogger(std::move(facebookLogger)) {}

    void MatchStart(const PlayerDeck& deck, const MatchConfig& matchConfig, const ConfigDatabase& database,
                    int carTrophyCount, int raceCount, ControlType selectedControl) override;
    void MatchFinish(const PlayerDeck& deck, const MatchConfig& matchConfig, const ConfigDatabase& database,
                     int carTrophyCount, int raceCount, ControlType selectedControl, float averagePing,
                     const RaceAnalytics& race) override;
    void TutorialStart() override;
    void TutorialAcceleration() override;
    void TutorialCurve(int curve) override;
    void TutorialBrake() override;
    void TutorialControl(ControlType oldControl, ControlType newControl, bool noShow) override;
    void TutorialCrashed(int curve) override;
    void TutorialSecondRaceLoad() override;
    void TutorialEnergy() override;
    void TutorialNitro() override;
    void TutorialSecondRaceFirstLap(float elapsedTime) override;
    void TutorialRewardsScreen() override;
    void TutorialMatchFinish(UniqueId matchId, const RaceAnalytics& race) override;
    void AchievedLocation(const std::string& stepName, const std::string& location) override;
    void CompleteStep(const std::string& stepName) override;
    void StartConnection() override;
    void ClientFirstConnect(bool success) override;
    void ClientConnect(bool success) override;
    void Authenticate(bool success) override;
    void GetConfigHashes(bool success) override;
    void InjectMetagame() override;
    void Disconnected() override;
    void InitialLoading() override;
    void StartRemoteConfig() override;
    void LoadLocalizations() override;
    void StateChanged(GameStateId state) override;
    void MatchFind() override;
    void MatchFindError(const std::string& error) override;
    void MatchFound(float elapsedTime, UniqueId matchId, const std::string& trackName,
                    std::span<const MatchProfile> profiles) override;
    void MatchReview(UniqueId matchId, GameMode gameMode) override;
    void MatchDisconnected(const PlayerDeck& deck, ControlType selectedControl, UniqueId matchId,
                           GameMode gameMode, int raceCount) override;
    // The tier goes out twice, as the ending of the bank's id and as a field of its own.
    void PiggyBankFillEnoughToOpen(const std::string& piggyBankId, int tier) override;
    void PiggyBankFillFull(const std::string& piggyBankId, int tier) override;
    // Carries the same fields as PiggyBankPurchase, so that refused and accepted offers can be
    // compared.
    void PiggyBankRefuse(const std::string& piggyBankId, int tier, float fillRatio, bool lastChance,
                         bool isFree, int expectedTier) override;
    void PiggyBankPurchase(const std::string& piggyBankId, int tier, float fillRatio, bool lastChance,
                           bool isFree, int expectedTier) override;
    void OfferPopUpShown(UniqueId id, int offerPopupCount, int offerRecurrencesCount) override;
    // Reports the purchase to analytics, to attribution and, with a logger, to the social network.
    // It does not use the store visit's record, so it needs no SetStoreEventsMemory before it.
    void PurchaseIap(int expectedTier, const std::string& sku) override;
    // Call this before StoreEnter, once for each visit. The values are a snapshot: events later in
    // the visit still show the balances and cars of this moment, even after a purchase has changed
    // them.
    void SetStoreEventsMemory(const PlayerTrophies& trophies, const PlayerInventory& inventory,
                              const UserWallet& wallet) override;
    // Where the player came from and what the store showed belong to this event alone; they are
    // not kept for the later ones.
    void StoreEnter(const std::string& locationComingFrom, const std::string& contents) override;
    // Leaves the visit's record as it is, so a purchase event sent afterwards still carries the
    // same interaction id.
    void StoreExit() override;
    // This and the two outcomes below describe the item in the same way and share the visit's
    // interaction id, which ties a click to its result.
    void ClickToPurchase(const PurchaseAnalyticsCommonArgs& args) override;
    void PurchaseSuccessful(const PurchaseAnalyticsCommonArgs& args) override;
    // Takes the same item description as a success, plus the reason.
    void PurchaseFail(const std::string& reason, const PurchaseAnalyticsCommonArgs& args) override;
    void BuyItem() override;
    // The database is needed to turn the ids of the car cards into names. Currencies are optional
    // in the rewards.
    void OpenChest(const ChestItem& chest, const legacy::Reward& rewards,
                   const ConfigDatabase& database) override;
    // Sends the chest's tour under another key than OpenChest does, so a query across both events
    // has to read both keys.
    void StartUnlockingChest(const ChestItem& chest) override;
    void ChestReceived(const ChestItem& chest) override;
    // Reports car cards only; other items, and cars without a name, are passed over in silence.
    // The balance is read from the item itself, so call it after the change.
    void CardsCurrencyVar(const BaseItem& item, int delta) override;
    // Here the caller supplies the balance. Neither number is checked, and a delta of 0 is sent
    // too.
    void SoftCurrencyVar(int delta, int balanceAfter) override;
    void HardCurrencyVar(int delta, int balanceAfter) override;
    void SelectedControlChanged(ControlType newController, ControlType oldController) override;
    void TourUnlocked(UniqueId carId, int tour, UniqueId tourId, int raceCount,
                      ControlType selectedControl) override;
    void SetAssistsMemory(const AssistConfig& config, const IAssistPreferences& preferences) override;
    void AssistsChanged(const AssistConfig& config, const IAssistPreferences& preferences) override;
    void CarUnlocked(UniqueId carId, int totalCars) override;
    void CarUpgradeLevel(UniqueId carId, int level) override;
    void CarModuleUpgradeLevel(UniqueId carId, CarPartIdentifier part, int level) override;
    void RatePopupShown() override;
    void RateMeTriggered(int displayCounter) override;
    void RateMeRated(int numberOfStars, int displayCounter) override;
    void RateMeComment(int numberOfStars, int displayCounter, const std::string& playerComment) override;
    void CarChange(UniqueId carId, const std::string& screen) override;
    void TrophyRoadRewardClaimed(UniqueId rewardId, int currentTrophyCount, int maxTrophyCount) override;
    void PlayerStatus(const PrivateProfile& profile, const ConfigDatabase& database) override;
    void QuickSelectorTourMap(UniqueId oldCar, UniqueId newCar) override;
    void QuickSwapTourMap(UniqueId oldCar, UniqueId newCar) override;
    void TourMapPopUpDisplayed(int tour) override;
    void TourMapPopUpClosed(int tour) override;
    void TourFindMatch(bool changedCarTourMap) override;

    // This and the next method are not part of the interface, so they can be called only through
    // the concrete class.
    void TutorialCompleteFirstLap(float elapsedTime);
    void TutorialFinishedFirstLap(float elapsedTime);

    /// Whether the text names a phone whose owners tend to spend much.
    static bool IsHighArpuDevice(std::string_view device);

private:
    void LogFacebookPurchaseEvent(const std::string& sku, int expectedTier);

    // Shared ownership keeps the logger alive as long as the sink.
    std::shared_ptr<IFacebookAnalyticsLogger> _facebookLogger;
    // Copied into the store and purchase events and replaced as a whole by SetStoreEventsMemory.
    // The initial value gives those events an interaction id even when no visit was recorded.
    EventParameters _storeVisit{{"InteractionId", UniqueId::Empty.ToString()}};
    std::optional<std::string> _assistsMemory;  ///< as they were when the controls popup opened
};

}  // namespace velkor
