#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "data/match/client_id.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "metagame/client/metagame_client.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/providers/providers.h"
#include "metagame/replies/small_responses.h"

namespace velkor {

class ConfigDatabase;
class IBuyable;
class PrivateProfile;
struct PlayerOffer;
struct RaceOutcome;
struct RaceResult;
struct RaceSettlement;
struct RaceUnderWay;
struct TourData;

/// What kind of action the backend refused, so that the player is told in its own words.
enum class ActionKind {
    Purchase,      ///< anything paid for in the game's currencies
    Reward,        ///< a prize of the trophy road
    TutorialStep,  ///< a step of the tutorial, paid or done
    Change,        ///< what the player changes of their garage, their name or their laps, or gives up
};

/// What became of the billing service's word to the backend.
enum class BilledReport {
    Taken,    ///< the backend granted the order, or had granted it already
    Refused,  ///< the backend's own refusal
    Unheard,  ///< the link let it go unanswered, as a reconnect does: nothing of the backend's word
};

/// The one way the game changes the player's profile. Each action applies the economy's rule to the game's
/// copy of the record at once (`PrivateProfile::Change`), so the screens show it, and sends the request that
/// makes the backend apply the same rule to the stored player; a rule that refuses sends nothing. Should the
/// backend refuse what the copy did, its word is taken: the failed request makes the game reconnect, which
/// brings the stored player back, and `OnDisagreed` tells the screens, once for each copy, however many
/// links its actions go over. Only the backend's own error is a refusal: a request that the link failed to
/// carry, that timed out or that a reconnect cancelled says nothing of its word. What the backend does of
/// itself, as when it takes a race's fee, settles the race or calls it off, it tells, and the copy follows
/// by the same rule.
class PlayerActions : public std::enable_shared_from_this<PlayerActions> {
public:
    /// Make it with `std::make_shared`: the answers of its requests keep it.
    /// `providers` may be null.
    PlayerActions(std::shared_ptr<PrivateProfile> profile, std::shared_ptr<Providers> providers,
                  std::shared_ptr<const ConfigDatabase> catalogue);

    const PrivateProfile& Profile() const { return *_profile; }
    std::shared_ptr<const PrivateProfile> SharedProfile() const { return _profile; }
    bool Uses(const Providers* providers) const { return _providers.get() == providers; }
    /// The same copy's actions over other providers. They share all that the copy's actions know: whether a
    /// refusal has been told, the fees held for races, the steps told and what the backend last agreed to of
    /// the name.
    std::shared_ptr<PlayerActions> Over(std::shared_ptr<Providers> providers) const;
    /// The races under way that the sign-in which brought this copy named, in place of all that the copy
    /// knew of races: the backend's word, whichever copy or game paid them, as after a reconnect or a
    /// restart. A fee that the copy's record does not hold yet it takes when the backend tells it took it,
    /// or when the car joins the race (again); one that it holds it gives back should the race be called
    /// off. What the backend told of the races over the sign-in's link since it answered (`told`, as
    /// `HeldRacePushes` kept it), before this copy listened, the copy then follows as if it had heard it.
    void TakeRacesUnderWay(std::span<const RaceUnderWay> races,
                           std::span<const MatchProvider::RacePush> told = {});
    /// The billing orders that the backend granted as `earlier`'s copy reported them, which the game has not
    /// claimed yet: the claim comes here now, and finds in this copy's record whatever the backend had
    /// granted by the sign-in. Nothing for another player.
    void HoldOrdersOf(const PlayerActions& earlier);

    /// What the store's order in the game's currencies buys: a pack, an offer, a car, a level of a part or a
    /// look, each by its own rule.
    ActionOutcome Buy(const IBuyable& article);
    /// The billing service's word to the backend that `playerId` has paid for the product `sku`, before the
    /// game hears of it: the backend grants the order once, by its order id, and answers when, by its clock.
    /// Anything but `Taken` fails the purchase, unless the report is made again (an unheard one may be: the
    /// backend grants a repeated order nothing more).
    Task<BilledReport> ReportBilled(UniqueId playerId, std::string sku, std::string orderId);
    /// What a billing product grants once it is paid for: a pack, an offer or the piggy bank's tier. The
    /// billing service has told the backend (`ReportBilled`), which granted it by the same rule, as of the
    /// moment that it answered: the copy grants it as of that moment too, its time of the last order the
    /// backend's word. An order that the backend had granted by the time that this copy's record was read,
    /// its time no later than the record's last order then, or at an earlier word of it that went unheard,
    /// is in the record already: it is shown, and granted no more. Each order that the backend granted is
    /// claimed once, by its id, the oldest of the product first. Without the backend's answer, as offline,
    /// as of now.
    ActionOutcome TakeBilled(const IBuyable& article);
    /// The backend has granted an order of the product `sku` that billing told it of, which the game has not
    /// claimed yet.
    bool HasUnclaimedOrder(const std::string& sku) const;

    ActionOutcome BuyPack(UniqueId packId);
    /// An offer on sale that the player holds; a bought offer leaves the profile.
    ActionOutcome BuyOffer(UniqueId offerId);
    ActionOutcome UnlockCar(UniqueId carId);
    ActionOutcome UpgradeCarPart(UniqueId carId, CarPartIdentifier part);
    ActionOutcome BuyCustomization(UniqueId carId, UniqueId customizationId);
    /// At the price of now.
    ActionOutcome Refuel(UniqueId carId);
    /// The deal as the store showed it, at the price that the player agreed to.
    ActionOutcome BuyDailyDeal(DailyDeals::DailyDeal agreed);
    /// The day's deals as the backend renewed them.
    void TakeDailyDeals(DailyDeals deals);
    /// Asks the backend to open a pending chest: it rolls it, and the roll is granted with `TakeChest`.
    Task<Reply<ProfileProvider::OpenChestResponse>> RollChest(UniqueId chestId);
    /// Opens a pending chest with the backend's roll. A reconnect since it was asked for may have brought a
    /// profile that the backend had opened it in already: the roll is then shown and granted no more.
    ActionOutcome TakeChest(UniqueId chestId, std::span<const RewardData> rolled);
    ActionOutcome CollectTrophyRoadReward(UniqueId rewardId);
    /// Pays a step of the tutorial what the configuration lists for it, once: here, and on the backend, which
    /// it tells at once and which finds what to pay by the same rule (`ProgressRules::TutorialStepRewards`).
    /// A step may pay before it is done, as the out-of-fuel step covers the refill that ends it, on both
    /// sides. A step that the record does not show may be paid yet (`ProgressRules::MayPayTutorialStep`) is
    /// refused here as the backend would refuse it, and nothing is sent.
    ActionOutcome PayTutorialStep(const std::string& stepId);
    /// Tells the backend that a step is done, which pays it there if it has not paid it yet: so it is paid
    /// here first (`PayTutorialStep`), and one that its rule refuses is not told.
    void CompleteTutorialStep(const std::string& stepId);
    /// The free tier waits for the backend's word, since the pop-up tells a refusal.
    Task<ActionOutcome> ClaimFreePiggyBank();
    /// Waits for the backend's word, as the free tier does; a refusal is told as every other is.
    Task<ActionOutcome> MissOutPiggyBank();
    /// The fuel fee of a versus race, paid by joining it, as its car joins. The backend takes it for the same
    /// join once the race server tells it who came: when every racer is in, or with the report of a race that
    /// ended before; it tells the game, whose copy takes it then if it does not hold it yet, as after a
    /// sign-in made before. Should the backend call the race off, the fee comes back here as it does there.
    /// Once for each race, however often its car joins.
    void ChargeRaceFee(UniqueId matchId, UniqueId carId, const TourData& tour);
    /// The race has ended before the game's eyes, finished or not: its server reports it, so the backend will
    /// not call it off, and a fee that the copy holds is paid for good; one that it does not hold yet it
    /// takes as the backend tells of the report. A race that the game leaves or loses the connection to may
    /// still be called off; the fees of the latest few such races are kept for that.
    void RaceEnded(UniqueId matchId);
    /// What a versus race paid the player as it ended before the game's eyes, granted at once as the backend
    /// grants it with the race server's report: `racer`'s part of `outcome`
    /// (`ResultOf`), in the match whose ids `match` holds, its `carId` the car that the match took, as the
    /// backend remembered it at matching. The race has ended (`RaceEnded`); one called off, one that the
    /// racer left and one without a lap of theirs pay nothing (`IsPaid`), as the backend pays once the race
    /// server reports.
    std::optional<RaceSettlement> SettleRace(const RaceOutcome& outcome, ClientId racer, RaceResult match);
    /// What a finished versus race paid the player, for a result already judged paid.
    RaceSettlement SettleRace(const RaceResult& result);
    /// The best lap of a time trial in that car, which the backend keeps by the same rule.
    ActionOutcome SetBestTime(UniqueId trackId, UniqueId carId, float seconds);

    /// An owned car becomes the one that the player races.
    ActionOutcome EquipCar(UniqueId carId);
    /// An owned look on an owned car; the empty id takes the car's look of that type off.
    void EquipCustomization(UniqueId carId, UniqueId customizationId, CustomizationType type);
    /// The name, flag and picture that the player chose, sent together by one rule
    /// (`ProfileRules::ChangeName`). The request goes off the queue, so a refusal brings no reconnect: the
    /// copy takes back what the backend last agreed to itself, and `OnDisagreed` tells it.
    ActionOutcome ChangeName(std::string name);
    ActionOutcome ChangeFlag(UniqueId flagId);
    ActionOutcome ChangeProfileImage(UniqueId imageId);
    /// The offers on sale, as the backend listed them.
    void TakeOffers(std::vector<PlayerOffer> offers);

    /// The backend refused what the game's copy had done: raised once for the copy.
    const Event<const ErrorResponse&, ActionKind>& OnDisagreed() const { return _copy->disagreed; }

private:
    /// What the player shows of themselves, as one request sends it.
    struct Shown {
        std::string name;
        UniqueId flagId;
        UniqueId profileImageId;
        bool nameChosen = false;

        bool operator==(const Shown&) const = default;
    };

    /// The fee of a race that is not over yet.
    struct ChargedFee {
        UniqueId carId;
        UniqueId tourId;  ///< empty for a race that the sign-in named, until its fee is taken
        /// The copy's record holds the fee: the copy took it as its car joined, or the backend had.
        bool paid = true;
    };

    /// An order that the backend granted as billing told it of.
    struct BilledOrder {
        std::string sku;
        std::optional<DateTime> grantedAt;  ///< the backend's time of the player's last order as it answered
        /// An earlier word of it had granted it, unheard: the record that this copy was signed in with holds
        /// it.
        bool grantedBefore = false;
        bool claimed = false;
    };

    /// What the actions know of one copy of the record, which the copy's actions over every link share.
    struct Copy {
        /// A refusal has been told: what else the backend refuses of this copy follows from the same
        /// disagreement, which the reconnect mends by bringing the stored player.
        bool told = false;
        Event<const ErrorResponse&, ActionKind> disagreed;
        /// By race, the oldest first: the races that the copy paid or the sign-in named, until they are
        /// over.
        OrderedMap<UniqueId, ChargedFee> charged;
        std::vector<std::string> toldSteps;
        /// What the backend has stored of the name, flag and picture, as far as the copy knows.
        Shown agreedShown;
        /// Each order that billing told the backend of and the backend granted, by its order id, in the
        /// order that the backend answered.
        OrderedMap<std::string, BilledOrder> billed;
        /// The time of the last order in the record as it was signed in: what the backend had granted by
        /// then, the record holds.
        std::optional<DateTime> signedInOrderAt;
    };

    /// Sends the request of an action that the copy has done, and hears whether the backend agreed. Without
    /// providers, as in a gallery of screens, the copy alone changes.
    template <class Request>
    ActionOutcome Send(ActionOutcome outcome, Request request, ActionKind kind = ActionKind::Purchase) {
        if (outcome.Done() && _providers) Hear(shared_from_this(), request(*_providers), kind);
        return outcome;
    }
    static Task<> Hear(std::shared_ptr<PlayerActions> self, Task<RequestError> request, ActionKind kind);
    void Disagreed(const ErrorResponse& error, ActionKind kind);
    /// Tells the backend of a step once, however many times it is paid or done here.
    void TellTutorialStep(const std::string& stepId);
    void CalledOff(const MatchProvider::CalledOff& race);
    /// The backend took a race's fee or settled the race.
    void RaceFee(const RaceFeeResponse& race);
    /// Keeps a race's fee, forgetting the oldest beyond those that the backend keeps.
    void Hold(UniqueId matchId, ChargedFee fee);
    /// The piggy bank was bought or missed: the game's screens hear of it.
    void BankEmptied();
    Shown ShownNow() const;
    ActionOutcome Rename(Shown shown);
    static Task<> HearName(std::shared_ptr<PlayerActions> self, Shown sent, Task<RequestError> request);
    static Task<BilledReport> HearBilled(std::shared_ptr<PlayerActions> self, std::string sku,
                                         std::string orderId, Task<Reply<BillingReportResponse>> request);

    std::shared_ptr<PrivateProfile> _profile;
    std::shared_ptr<Providers> _providers;
    std::shared_ptr<const ConfigDatabase> _catalogue;
    std::shared_ptr<Copy> _copy;
    Subscription _calledOff;
    Subscription _raceFee;
};

}  // namespace velkor
