/*
 * Sets out what the game can report, as one narrow interface for each area and IVelkorAnalytics
 * joining them all. Code that reports only races or only the store can depend on just that part,
 * while a single object serves every part. NullVelkorAnalytics implements the whole set with empty
 * bodies, so callers can report without testing for a missing sink. A new pure virtual method
 * needs an override there too, or that class becomes abstract and can no longer be created.
 */
#pragma once

#include <span>
#include <string>

#include "data/cars/car_part_identifier.h"
#include "data/game_state_id.h"
#include "data/input/control_type.h"
#include "data/race/game_mode.h"
#include "foundation/unique_id.h"

namespace velkor {

// Declared here without their headers, which keeps users of the interface from depending on them.
// Code that reads or builds one of these types has to include its header itself.
class AssistConfig;
class BaseItem;
class ChestItem;
class ConfigDatabase;
class IAssistPreferences;
class PlayerDeck;
class PlayerInventory;
class PlayerTrophies;
class PrivateProfile;
class UserWallet;
struct MatchConfig;
struct MatchProfile;
struct PurchaseAnalyticsCommonArgs;
struct RaceAnalytics;

namespace legacy {
struct Reward;
}

/// The start and the end of a race.
class IGameplayAnalytics {
public:
    // Virtual in each of these interfaces, so that an object may be destroyed through a pointer to
    // any one of them.
    virtual ~IGameplayAnalytics() = default;

    // The trophy and race counts are passed in because neither the deck nor the match
    // configuration supplies them. In VelkorAnalytics, the two tutorial match ids replace the
    // usual event with one of their own.
    virtual void MatchStart(const PlayerDeck& deck, const MatchConfig& matchConfig,
                            const ConfigDatabase& database, int carTrophyCount, int raceCount,
                            ControlType selectedControl) = 0;
    // Repeats the arguments of MatchStart, so that the two events can describe the race in the
    // same terms, and adds what is known only at the end. Both int counts are adjacent, so
    // swapping them compiles without complaint.
    virtual void MatchFinish(const PlayerDeck& deck, const MatchConfig& matchConfig,
                             const ConfigDatabase& database, int carTrophyCount, int raceCount,
                             ControlType selectedControl, float averagePing, const RaceAnalytics& race) = 0;
};

/// How the piggy bank fills, and what the player does about it.
class IPiggyBankAnalytics {
public:
    virtual ~IPiggyBankAnalytics() = default;

    virtual void PiggyBankFillEnoughToOpen(const std::string& piggyBankId, int tier) = 0;
    virtual void PiggyBankFillFull(const std::string& piggyBankId, int tier) = 0;
    // Refusing and purchasing take the same arguments in the same order, so the two answers can be
    // compared on equal terms. lastChance and isFree are neighbouring bools and easily swapped.
    virtual void PiggyBankRefuse(const std::string& piggyBankId, int tier, float fillRatio, bool lastChance,
                                 bool isFree, int expectedTier) = 0;
    virtual void PiggyBankPurchase(const std::string& piggyBankId, int tier, float fillRatio, bool lastChance,
                                   bool isFree, int expectedTier) = 0;
};

/// Visits to the store, and purchases.
class IStoreAnalytics {
public:
    virtual ~IStoreAnalytics() = default;

    // The two counters have the same names as those in PurchaseAnalyticsCommonArgs, which carries
    // them along when a purchase follows.
    virtual void OfferPopUpShown(UniqueId id, int offerPopupCount, int offerRecurrencesCount) = 0;
    // Takes the tier as a number, while the price parameters built from a buyable carry it as
    // text.
    virtual void PurchaseIap(int expectedTier, const std::string& sku) = 0;
    /// Starts a visit, whose parameters go with every store event until the next one starts.
    virtual void SetStoreEventsMemory(const PlayerTrophies& trophies, const PlayerInventory& inventory,
                                      const UserWallet& wallet) = 0;
    // The contents are a finished text, such as the JSON that GetStoreContents returns.
    // SetStoreEventsMemory belongs before this call, or the event goes with the parameters of an
    // earlier visit.
    virtual void StoreEnter(const std::string& locationComingFrom, const std::string& contents) = 0;
    virtual void StoreExit() = 0;
    // This and the two outcomes below take the same description of the attempt. Passing the same
    // args each time keeps the click and its outcome comparable; they need either a deal or a
    // buyable.
    virtual void ClickToPurchase(const PurchaseAnalyticsCommonArgs& args) = 0;
    virtual void PurchaseSuccessful(const PurchaseAnalyticsCommonArgs& args) = 0;
    virtual void PurchaseFail(const std::string& reason, const PurchaseAnalyticsCommonArgs& args) = 0;
    virtual void BuyItem() = 0;
};

/// The two tutorial races.
class IFTUEGameplayAnalytics {
public:
    virtual ~IFTUEGameplayAnalytics() = default;

    virtual void TutorialStart() = 0;
    virtual void TutorialAcceleration() = 0;
    // Curves count from 0. VelkorAnalytics has names for 0 to 4 and sends nothing for any other
    // number.
    virtual void TutorialCurve(int curve) = 0;
    virtual void TutorialBrake() = 0;
    // The old control comes first here, the opposite of SelectedControlChanged. Both have the same
    // type, so the compiler does not notice a swap.
    virtual void TutorialControl(ControlType oldControl, ControlType newControl, bool noShow) = 0;
    // Unlike in TutorialCurve, VelkorAnalytics sends the curve as a plain number, whatever its
    // value.
    virtual void TutorialCrashed(int curve) = 0;
    // Separate from the start of that race, which MatchStart reports when it sees the second
    // tutorial match's id.
    virtual void TutorialSecondRaceLoad() = 0;
    virtual void TutorialEnergy() = 0;
    virtual void TutorialNitro() = 0;
    virtual void TutorialSecondRaceFirstLap(float elapsedTime) = 0;
    virtual void TutorialRewardsScreen() = 0;
    // The id decides which of the two races is reported, and race must contain the local player's
    // car, or VelkorAnalytics sends nothing.
    virtual void TutorialMatchFinish(UniqueId matchId, const RaceAnalytics& race) = 0;
};

/// A new player's steps through the menus.
class IFTUEMetagameAnalytics {
public:
    virtual ~IFTUEMetagameAnalytics() = default;

    // Steps and locations are free texts, so a misspelled one compiles and is simply passed on as
    // a different step.
    virtual void AchievedLocation(const std::string& stepName, const std::string& location) = 0;
    virtual void CompleteStep(const std::string& stepName) = 0;
};

/// How far each attempt to sign in gets.
class IMetagameConnectionFunnelAnalytics {
public:
    virtual ~IMetagameConnectionFunnelAnalytics() = default;

    // The steps are declared in the order of their numbers in VelkorAnalytics: 0 for the start, 1
    // for both connects, then 2, 3 and 4, with 5 for the disconnection.
    virtual void StartConnection() = 0;
    // Reported by VelkorAnalytics as a one-time event, whereas ClientConnect is sent on every
    // call.
    virtual void ClientFirstConnect(bool success) = 0;
    virtual void ClientConnect(bool success) = 0;
    virtual void Authenticate(bool success) = 0;
    virtual void GetConfigHashes(bool success) = 0;
    // Has no success argument, so a failure at this point cannot be told; VelkorAnalytics reports
    // the step as successful.
    virtual void InjectMetagame() = 0;
    virtual void Disconnected() = 0;
};

/// Everything that the game reports of what its player does.
class IVelkorAnalytics : public IGameplayAnalytics,
                         public IPiggyBankAnalytics,
                         public IStoreAnalytics,
                         public IFTUEGameplayAnalytics,
                         public IFTUEMetagameAnalytics,
                         public IMetagameConnectionFunnelAnalytics {
public:
    virtual void InitialLoading() = 0;
    virtual void StartRemoteConfig() = 0;
    virtual void LoadLocalizations() = 0;
    virtual void StateChanged(GameStateId state) = 0;
    virtual void MatchFind() = 0;
    virtual void MatchFindError(const std::string& error) = 0;
    // The span does not own the profiles, so they have to stay alive for the length of the call.
    // Their order sets the numbers in the event's keys.
    virtual void MatchFound(float elapsedTime, UniqueId matchId, const std::string& trackName,
                            std::span<const MatchProfile> profiles) = 0;
    virtual void MatchReview(UniqueId matchId, GameMode gameMode) = 0;
    // Takes the match's id and mode one by one, so it can be called without a MatchConfig.
    virtual void MatchDisconnected(const PlayerDeck& deck, ControlType selectedControl, UniqueId matchId,
                                   GameMode gameMode, int raceCount) = 0;
    virtual void OpenChest(const ChestItem& chest, const legacy::Reward& rewards,
                           const ConfigDatabase& database) = 0;
    virtual void StartUnlockingChest(const ChestItem& chest) = 0;
    virtual void ChestReceived(const ChestItem& chest) = 0;
    // Reports a change only, while the two currency methods below also take the balance that
    // results from it.
    virtual void CardsCurrencyVar(const BaseItem& item, int delta) = 0;
    // The delta comes before the balance, and the balance is the one after the change, so the
    // caller has to update the wallet first or work out the sum.
    virtual void SoftCurrencyVar(int delta, int balanceAfter) = 0;
    virtual void HardCurrencyVar(int delta, int balanceAfter) = 0;
    // The new control comes first, the reverse of TutorialControl and of the car swaps further
    // down.
    virtual void SelectedControlChanged(ControlType newController, ControlType oldController) = 0;
    // Both ids are of type UniqueId, the car's first and the tour's after the tour number.
    virtual void TourUnlocked(UniqueId carId, int tour, UniqueId tourId, int raceCount,
                              ControlType selectedControl) = 0;
    virtual void SetAssistsMemory(const AssistConfig& config, const IAssistPreferences& preferences) = 0;
    virtual void AssistsChanged(const AssistConfig& config, const IAssistPreferences& preferences) = 0;
    virtual void CarUnlocked(UniqueId carId, int totalCars) = 0;
    virtual void CarUpgradeLevel(UniqueId carId, int level) = 0;
    // Names the part as well as the car, where CarUpgradeLevel has a level for the car as a whole.
    virtual void CarModuleUpgradeLevel(UniqueId carId, CarPartIdentifier part, int level) = 0;
    virtual void RatePopupShown() = 0;
    virtual void RateMeTriggered(int displayCounter) = 0;
    virtual void RateMeRated(int numberOfStars, int displayCounter) = 0;
    virtual void RateMeComment(int numberOfStars, int displayCounter, const std::string& playerComment) = 0;
    virtual void CarChange(UniqueId carId, const std::string& screen) = 0;
    virtual void TrophyRoadRewardClaimed(UniqueId rewardId, int currentTrophyCount, int maxTrophyCount) = 0;
    // VelkorAnalytics reads the whole profile and looks up every owned car in the database, so
    // this costs far more than the other reports of a single change.
    virtual void PlayerStatus(const PrivateProfile& profile, const ConfigDatabase& database) = 0;
    // Old car first, then new, as in QuickSwapTourMap.
    virtual void QuickSelectorTourMap(UniqueId oldCar, UniqueId newCar) = 0;
    virtual void QuickSwapTourMap(UniqueId oldCar, UniqueId newCar) = 0;
    virtual void TourMapPopUpDisplayed(int tour) = 0;
    virtual void TourMapPopUpClosed(int tour) = 0;
    virtual void TourFindMatch(bool changedCarTourMap) = 0;
};

// Does nothing on any call, and fits wherever one of the narrow interfaces is expected. Every
// method is marked override, so a changed signature in an interface stops this class from
// compiling instead of leaving a stray method behind. The parameters have no names because no body
// reads them.
class NullVelkorAnalytics : public IVelkorAnalytics {
public:
    void MatchStart(const PlayerDeck&, const MatchConfig&, const ConfigDatabase&, int, int,
                    ControlType) override {}
    void MatchFinish(const PlayerDeck&, const MatchConfig&, const ConfigDatabase&, int, int, ControlType,
                     float, const RaceAnalytics&) override {}
    void TutorialStart() override {}
    void TutorialAcceleration() override {}
    void TutorialCurve(int) override {}
    void TutorialBrake() override {}
    void TutorialControl(ControlType, ControlType, bool) override {}
    void TutorialCrashed(int) override {}
    void TutorialSecondRaceLoad() override {}
    void TutorialEnergy() override {}
    void TutorialNitro() override {}
    void TutorialSecondRaceFirstLap(float) override {}
    void TutorialRewardsScreen() override {}
    // Does not look at the race, so one without a local player is as good as any other here.
    void TutorialMatchFinish(UniqueId, const RaceAnalytics&) override {}
    void AchievedLocation(const std::string&, const std::string&) override {}
    void CompleteStep(const std::string&) override {}
    void StartConnection() override {}
    void ClientFirstConnect(bool) override {}
    void ClientConnect(bool) override {}
    void Authenticate(bool) override {}
    void GetConfigHashes(bool) override {}
    void InjectMetagame() override {}
    void Disconnected() override {}
    void InitialLoading() override {}
    void StartRemoteConfig() override {}
    void LoadLocalizations() override {}
    void StateChanged(GameStateId) override {}
    void MatchFind() override {}
    void MatchFindError(const std::string&) override {}
    void MatchFound(float, UniqueId, const std::string&, std::span<const MatchProfile>) override {}
    void MatchReview(UniqueId, GameMode) override {}
    void MatchDisconnected(const PlayerDeck&, ControlType, UniqueId, GameMode, int) override {}
    // As nothing is sent or remembered, the calls to this class may come in any order and any
    // number of times.
    void PiggyBankFillEnoughToOpen(const std::string&, int) override {}
    void PiggyBankFillFull(const std::string&, int) override {}
    void PiggyBankRefuse(const std::string&, int, float, bool, bool, int) override {}
    void PiggyBankPurchase(const std::string&, int, float, bool, bool, int) override {}
    void OfferPopUpShown(UniqueId, int, int) override {}
    void PurchaseIap(int, const std::string&) override {}
    void SetStoreEventsMemory(const PlayerTrophies&, const PlayerInventory&, const UserWallet&) override {}
    // Only the sending is saved: arguments are evaluated before the call, so a caller that builds
    // the contents text still pays for it.
    void StoreEnter(const std::string&, const std::string&) override {}
    void StoreExit() override {}
    void ClickToPurchase(const PurchaseAnalyticsCommonArgs&) override {}
    void PurchaseSuccessful(const PurchaseAnalyticsCommonArgs&) override {}
    void PurchaseFail(const std::string&, const PurchaseAnalyticsCommonArgs&) override {}
    void BuyItem() override {}
    void OpenChest(const ChestItem&, const legacy::Reward&, const ConfigDatabase&) override {}
    void StartUnlockingChest(const ChestItem&) override {}
    void ChestReceived(const ChestItem&) override {}
    void CardsCurrencyVar(const BaseItem&, int) override {}
    void SoftCurrencyVar(int, int) override {}
    void HardCurrencyVar(int, int) override {}
    void SelectedControlChanged(ControlType, ControlType) override {}
    void TourUnlocked(UniqueId, int, UniqueId, int, ControlType) override {}
    void SetAssistsMemory(const AssistConfig&, const IAssistPreferences&) override {}
    void AssistsChanged(const AssistConfig&, const IAssistPreferences&) override {}
    void CarUnlocked(UniqueId, int) override {}
    void CarUpgradeLevel(UniqueId, int) override {}
    void CarModuleUpgradeLevel(UniqueId, CarPartIdentifier, int) override {}
    void RatePopupShown() override {}
    void RateMeTriggered(int) override {}
    void RateMeRated(int, int) override {}
    void RateMeComment(int, int, const std::string&) override {}
    void CarChange(UniqueId, const std::string&) override {}
    void TrophyRoadRewardClaimed(UniqueId, int, int) override {}
    void PlayerStatus(const PrivateProfile&, const ConfigDatabase&) override {}
    void QuickSelectorTourMap(UniqueId, UniqueId) override {}
    void QuickSwapTourMap(UniqueId, UniqueId) override {}
    void TourMapPopUpDisplayed(int) override {}
    void TourMapPopUpClosed(int) override {}
    void TourFindMatch(bool) override {}
};

}  // namespace velkor
