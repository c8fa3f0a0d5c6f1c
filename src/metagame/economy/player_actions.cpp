/*
 * Carries out a player's actions on the local profile by the shared rules, and tells the backend
 * of them through the providers. Most purchases change the profile first and send the request
 * after, so a refusal arrives late and goes through Disagreed. The piggy bank's free claim and its
 * missing out wait for the backend before they change anything, and a name change is tried on a
 * spare record and sent before it is made. What has to outlast one connection, such as race fees,
 * billed orders and told tutorial steps, lives in the shared state behind _copy. Pushes about
 * races correct the fees that the profile has already taken.
 */
#include "metagame/economy/player_actions.h"

#include <algorithm>

#include "data/cars/customization_data.h"
#include "data/cars/upgrade_level.h"
#include "data/config_database.h"
#include "data/economy/offer_data.h"
#include "data/economy/store_pack_data.h"
#include "data/progression/ftue_config.h"
#include "data/race/tour_data.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/economy/profile_rules.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "platform/metagame_link/mirabo_client.h"
#include "race/match/race_outcome.h"

namespace velkor {
namespace {

/// A request that the game cancelled itself, as a reconnect does, that the link could not carry or that
/// nothing answered in time, tells nothing of the backend's word: what the backend refuses comes back as its
/// own error.
bool Unheard(const ErrorResponse& error) {
    using Link = mirabo::MiraboClient;
    const std::string_view code = error.code;
    return code == ErrorResponse::Canceled().code || code == ErrorResponse::NoReply().code ||
           code == Link::NotSent || code == Link::TimedOut || code == Link::ConnectionLost;
}

}  // namespace

PlayerActions::PlayerActions(std::shared_ptr<PrivateProfile> profile, std::shared_ptr<Providers> providers,
                             std::shared_ptr<const ConfigDatabase> catalogue)
    : _profile(std::move(profile)),
      _providers(std::move(providers)),
      _catalogue(std::move(catalogue)),
      _copy(std::make_shared<Copy>()) {
    // The profile as it stands now is taken as agreed with the backend: HearName falls back on
    // this name, and TakeBilled compares the times of orders with the last one known here.
    _copy->agreedShown = ShownNow();
    _copy->signedInOrderAt = _profile->Record().lastOrderCreatedAt;
    // Without providers there are no pushes to hear, and the actions work on the profile alone.
    if (!_providers) return;
    // Both handlers capture this, so their subscriptions are kept as members and must not outlive
    // the object.
    _calledOff = _providers->match.OnCalledOff().Subscribe(
        [this](const MatchProvider::CalledOff& race) { CalledOff(race); });
    _raceFee =
        _providers->match.OnRaceFee().Subscribe([this](const RaceFeeResponse& race) { RaceFee(race); });
}

// The coroutine holds self by value, which keeps the object alive until the reply comes, even if
// its owner has let go of it.
Task<> PlayerActions::Hear(std::shared_ptr<PlayerActions> self, Task<RequestError> request, ActionKind kind) {
    if (const RequestError error = co_await request) self->Disagreed(*error, kind);
}

void PlayerActions::Disagreed(const ErrorResponse& error, ActionKind kind) {
    // The order of the two tests matters: an unheard request must not set told, or the first real
    // refusal after it would be swallowed. Once told is set, later refusals pass in silence.
    if (Unheard(error) || std::exchange(_copy->told, true)) return;
    Log::Warning("The backend refused what the game had done: {}", error.ToString());
    _copy->disagreed(error, kind);
}

// The constructor makes fresh shared state, which is replaced at once by this object's own. The
// new object therefore knows the fees, orders and told steps so far, and both objects go on
// changing the same state, while the new one's subscriptions belong to the new providers.
std::shared_ptr<PlayerActions> PlayerActions::Over(std::shared_ptr<Providers> providers) const {
    auto actions = std::make_shared<PlayerActions>(_profile, std::move(providers), _catalogue);
    actions->_copy = _copy;
    return actions;
}

void PlayerActions::TakeRacesUnderWay(std::span<const RaceUnderWay> races,
                                      std::span<const MatchProvider::RacePush> told) {
    _copy->charged.clear();
    // The tour is left empty here, and CalledOff then takes it from its own push. The last value
    // says whether the backend has taken the fee.
    for (const RaceUnderWay& race : races) Hold(race.matchId, {race.carId, UniqueId::Empty, race.feeTaken});
    // Told after the reply, or with it: either way the copy follows it by the same rule as if it had heard
    // it, and a push that the reply had seen already changes nothing.
    for (const MatchProvider::RacePush& push : told) {
        if (const auto* race = std::get_if<MatchProvider::CalledOff>(&push)) {
            CalledOff(*race);
        } else {
            RaceFee(std::get<RaceFeeResponse>(push));
        }
    }
}

void PlayerActions::HoldOrdersOf(const PlayerActions& earlier) {
    // Orders belong to one player, so those of another profile are not carried over. An order that
    // this copy holds already stays as it is, and a claimed one arrives still marked as claimed,
    // so it cannot be claimed again here.
    if (earlier._profile->publicId != _profile->publicId) return;
    for (const auto& [orderId, order] : earlier._copy->billed) _copy->billed.try_emplace(orderId, order);
}

bool PlayerActions::HasUnclaimedOrder(const std::string& sku) const {
    const auto& billed = _copy->billed;
    return std::any_of(billed.begin(), billed.end(),
                       [&](const auto& order) { return !order.second.claimed && order.second.sku == sku; });
}

ActionOutcome PlayerActions::Buy(const IBuyable& article) {
    if (const auto* level = dynamic_cast<const UpgradeLevel*>(&article)) {
        // Level 0 of the master part stands for owning the car at all; level 1 of the same part is
        // an ordinary upgrade. An upgrade passes on just the car and the part, so the level number
        // of the article goes no further than this test.
        const bool unlock = level->part == CarPartIdentifier::master && level->level == 0;
        return unlock ? UnlockCar(level->carId) : UpgradeCarPart(level->carId, level->part);
    }
    if (const auto* look = dynamic_cast<const CustomizationBuyable*>(&article))
        return BuyCustomization(look->Look().carId, look->Look().customizationId);
    if (dynamic_cast<const StorePackData*>(&article)) return BuyPack(article.GetUniqueId());
    if (dynamic_cast<const OfferData*>(&article)) return BuyOffer(article.GetUniqueId());
    return ActionOutcome::Unknown("The game sells no such thing for its currencies");
}

Task<BilledReport> PlayerActions::ReportBilled(UniqueId playerId, std::string sku, std::string orderId) {
    // Nothing is recorded in this case, so TakeBilled finds no order and grants the article as of
    // the present time.
    if (!_providers) return Completed(BilledReport::Taken);
    // The request is made in a statement of its own because the next one moves the strings away.
    // Within one call the order of the arguments is open, and the request could be built from
    // emptied strings.
    auto request = _providers->store.ReportBillingPurchase(playerId, sku, orderId);
    return HearBilled(shared_from_this(), std::move(sku), std::move(orderId), std::move(request));
}

Task<BilledReport> PlayerActions::HearBilled(std::shared_ptr<PlayerActions> self, std::string sku,
                                             std::string orderId,
                                             Task<Reply<BillingReportResponse>> request) {
    const Reply<BillingReportResponse> reply = co_await request;
    // Neither kind of failure stores an order. Unheard leaves open whether the backend got the
    // report, while Refused is its own answer.
    if (reply.error) co_return Unheard(*reply.error) ? BilledReport::Unheard : BilledReport::Refused;
    // An order that the copy knows of already keeps what it knew: the backend grants it once.
    self->_copy->billed.try_emplace(
        std::move(orderId),
        BilledOrder{std::move(sku), reply.record.lastOrderCreatedAt, reply.record.grantedBefore});
    co_return BilledReport::Taken;
}

// Finds the first unclaimed order of the article's product and decides whether the profile holds
// its rewards already. If it does, the rewards are returned for showing and the record stays
// untouched; if not, GrantBilled adds them. A purchase that has no stored order is granted as
// well.
ActionOutcome PlayerActions::TakeBilled(const IBuyable& article) {
    const std::string& sku = article.BuyInfo().productSku;
    std::optional<DateTime> grantedAt;
    bool inRecord = false;
    auto& billed = _copy->billed;
    auto reported = std::find_if(billed.begin(), billed.end(), [&](const auto& order) {
        return !order.second.claimed && order.second.sku == sku;
    });
    if (reported != billed.end()) {
        BilledOrder& order = reported.value();
        // Claiming the order makes the next call for the same product take the next one: with two
        // orders of one product, the first call claims the first and the second call the other.
        order.claimed = true;
        grantedAt = order.grantedAt;
        const std::optional<DateTime>& signedIn = _copy->signedInOrderAt;
        // If the last order at sign-in was of 12:00, an order granted at 11:55 or at 12:00 itself
        // is in the record that came with the sign-in, and one of 12:05 is not. Without both
        // times, grantedBefore alone decides.
        inRecord = order.grantedBefore || (grantedAt && signedIn && *grantedAt <= *signedIn);
    }
    if (inRecord) {
        Log::Info("The order of {} was granted before the sign-in", sku);
        return {.granted = article.Rewards()};
    }
    // This is asked of the record as it stands before the grant; the answer is used afterwards, to
    // reset the bank if the grant went through.
    const bool piggy = PurchaseRules::BilledProduct(_profile->Record(), *_catalogue, sku) ==
                       StoreProvider::PurchaseContext::PiggyBank;
    // The backend's time is preferred, so that the record dates the order as the backend does; the
    // local clock steps in when no time is known.
    const DateTime at = grantedAt.value_or(Service<WallClock>().UtcNow());
    ActionOutcome granted =
        _profile->Change([&](PlayerLedger player) { return PurchaseRules::GrantBilled(player, sku, at); });
    if (granted.Done() && piggy) BankEmptied();
    return granted;
}

// The change is an argument of Send, so the profile has already been through the rule before Send
// can call the function that makes the request. The other actions built this way rely on the same
// order.
ActionOutcome PlayerActions::BuyPack(UniqueId packId) {
    return Send(_profile->Change([&](PlayerLedger player) { return PurchaseRules::BuyPack(player, packId); }),
                [&](Providers& providers) { return providers.store.BuyPack(packId); });
}

ActionOutcome PlayerActions::BuyOffer(UniqueId offerId) {
    // The time is read once, ahead of the rule, so the whole check of the offer works with one
    // moment. The request then goes out by the same call as for a pack, with the offer's id in
    // place of the pack's.
    const DateTime now = Service<WallClock>().UtcNow();
    return Send(
        _profile->Change([&](PlayerLedger player) { return PurchaseRules::BuyOffer(player, offerId, now); }),
        [&](Providers& providers) { return providers.store.BuyPack(offerId); });
}

ActionOutcome PlayerActions::UnlockCar(UniqueId carId) {
    return Send(
        _profile->Change([&](PlayerLedger player) { return PurchaseRules::UnlockCar(player, carId); }),
        [&](Providers& providers) { return providers.store.UnlockCar(carId); });
}

ActionOutcome PlayerActions::UpgradeCarPart(UniqueId carId, CarPartIdentifier part) {
    return Send(_profile->Change(
                    [&](PlayerLedger player) { return PurchaseRules::UpgradeCarPart(player, carId, part); }),
                [&](Providers& providers) { return providers.store.UpgradeCarPart(carId, part); });
}

// The rule takes the car first, the provider the customization first. Both ids have the same type,
// so the compiler would not notice a swap.
ActionOutcome PlayerActions::BuyCustomization(UniqueId carId, UniqueId customizationId) {
    return Send(
        _profile->Change([&](PlayerLedger player) {
            return PurchaseRules::BuyCustomization(player, carId, customizationId);
        }),
        [&](Providers& providers) { return providers.store.PurchaseCustomization(customizationId, carId); });
}

ActionOutcome PlayerActions::Refuel(UniqueId carId) {
    const auto car = _profile->FindCar(carId);
    const auto hard = _catalogue->HardCurrencyData();
    if (!car || !hard) return ActionOutcome::NotAllowed("There is no such car to refuel");
    const DateTime now = Service<WallClock>().UtcNow();
    // The cost depends on the time, so it is worked out once. The rule and the request get the
    // same price; reading the clock again for the request could name another amount than the
    // wallet paid.
    const int price = car->CostToFulfillServiceAt(now);
    return Send(
        _profile->Change(
            [&](PlayerLedger player) { return PurchaseRules::Refuel(player, carId, price, now); }),
        [&](Providers& providers) { return providers.store.BuyServiceRefill(carId, {hard->id, price}); });
}

// The deal is taken by value: the change may alter the deals in the record, and the price in the
// request must still be worked out from the deal that the player agreed to.
ActionOutcome PlayerActions::BuyDailyDeal(DailyDeals::DailyDeal agreed) {
    return Send(
        _profile->Change([&](PlayerLedger player) { return PurchaseRules::BuyDailyDeal(player, agreed); }),
        [&](Providers& providers) {
            return providers.store.BuyDailyDeal(agreed.id, PurchaseRules::DailyDealPrice(agreed));
        });
}

void PlayerActions::TakeDailyDeals(DailyDeals deals) {
    // This runs while the record still holds the old deals. The function below moves the new ones
    // out of the parameter, so it can do its work just once.
    _profile->OnDailyDealsRefresh();
    _profile->Change([&](PlayerLedger player) { player.record.dailyDeals = std::move(deals); });
}

Task<Reply<ProfileProvider::OpenChestResponse>> PlayerActions::RollChest(UniqueId chestId) {
    // The local pointer keeps the providers alive during the wait, and nothing of this object is
    // used after it. The profile is not changed here; the rolled rewards enter it through
    // TakeChest.
    const auto providers = _providers;
    if (!providers) co_return {ErrorResponse::NoReply(), {}};
    co_return co_await providers->profile.OpenChest(chestId);
}

ActionOutcome PlayerActions::TakeChest(UniqueId chestId, std::span<const RewardData> rolled) {
    ActionOutcome opened = _profile->Change(
        [&](PlayerLedger player) { return ProgressRules::OpenChest(player, chestId, rolled); });
    // A refusal is not passed on: the rewards are returned as granted so that they can be shown,
    // but the record has not received them from this call.
    if (opened.Done()) return opened;
    Log::Info("The chest was opened already: {}", opened.refusal->why);
    return {.granted = CastToRewards(rolled)};
}

ActionOutcome PlayerActions::CollectTrophyRoadReward(UniqueId rewardId) {
    return Send(
        _profile->Change(
            [&](PlayerLedger player) { return ProgressRules::CollectTrophyRoadReward(player, rewardId); }),
        [&](Providers& providers) { return providers.profile.CollectTrophyRoadReward(rewardId); },
        ActionKind::Reward);
}

// Checks the step against the catalogue and the record first, and changes the profile after that.
// An unknown step or one that may not be paid yet leaves the profile as it was and is not told to
// the backend.
ActionOutcome PlayerActions::PayTutorialStep(const std::string& stepId) {
    const FTUEStepListings steps = _catalogue->GetFTUEConfig().ParseData();
    const auto rewards = ProgressRules::TutorialStepRewards(steps, stepId);
    if (!rewards) return ActionOutcome::Unknown("There is no such step");
    // A race that the copy holds, unseen to its end or with a fee that the backend has yet to take, is one
    // whose report the backend awaits.
    if (ActionOutcome allowed = ProgressRules::MayPayTutorialStep(_profile->Record(), *_catalogue, steps,
                                                                  stepId, !_copy->charged.empty());
        !allowed.Done())
        return allowed;
    ActionOutcome paid = _profile->Change(
        [&](PlayerLedger player) { return ProgressRules::PayTutorialStep(player, stepId, *rewards); });
    if (paid.Done()) TellTutorialStep(stepId);
    return paid;
}

void PlayerActions::CompleteTutorialStep(const std::string& stepId) {
    // The backend pays a step that it hears of: the copy pays it first, by the same rule, or tells nothing.
    if (!_profile->ftueProfile.IsStepFinished(stepId) && !PayTutorialStep(stepId).Done()) return;
    // A step that was just paid has been told by PayTutorialStep already, and the list of told
    // steps turns this call into nothing. It does its work for a step that was finished before but
    // not yet told.
    TellTutorialStep(stepId);
}

void PlayerActions::TellTutorialStep(const std::string& stepId) {
    if (std::ranges::count(_copy->toldSteps, stepId) > 0) return;
    // The step is noted before it is sent, so a call that comes back here meanwhile finds it. The
    // list is shared by the objects that Over makes, so a new connection does not tell it again.
    _copy->toldSteps.push_back(stepId);
    // The empty outcome carries no refusal and so counts as done: the paying was settled earlier,
    // and what remains is the request.
    Send(
        {}, [&](Providers& providers) { return providers.ftue.CompleteStep(stepId); },
        ActionKind::TutorialStep);
}

Task<ActionOutcome> PlayerActions::ClaimFreePiggyBank() {
    // After a wait the members are reached through self, since the caller may have dropped its own
    // pointer by then.
    const auto self = shared_from_this();
    const auto providers = _providers;
    if (providers) {
        // The backend answers first here, and any error, even an unheard one, ends the claim with
        // the profile unchanged. The caller gets the error as the outcome, so it is not reported
        // through Disagreed.
        if (const RequestError error = co_await providers->piggyBank.PurchaseFreeTier())
            co_return ActionOutcome::NotAllowed(error->ToString());
    }
    ActionOutcome claimed =
        self->_profile->Change([](PlayerLedger player) { return ProgressRules::ClaimPiggyBank(player, ""); });
    if (claimed.Done()) self->BankEmptied();
    co_return claimed;
}

Task<ActionOutcome> PlayerActions::MissOutPiggyBank() {
    const auto self = shared_from_this();
    const auto providers = _providers;
    if (providers) {
        if (const RequestError error = co_await providers->piggyBank.MissOut()) {
            // Unlike in the free claim, a refusal also goes to Disagreed, which ignores it if the
            // request was merely unheard.
            self->Disagreed(*error, ActionKind::Change);
            co_return ActionOutcome::NotAllowed(error->ToString());
        }
    }
    ActionOutcome missed =
        self->_profile->Change([](PlayerLedger player) { return ProgressRules::MissOutPiggyBank(player); });
    if (missed.Done()) self->BankEmptied();
    co_return missed;
}

void PlayerActions::ChargeRaceFee(UniqueId matchId, UniqueId carId, const TourData& tour) {
    // A car that joins its race again, as after a lost connection, has paid.
    if (const ChargedFee* held = FindValue(_copy->charged, matchId); held && held->paid) return;
    // The joining time is derived from the match id. A fee that is given back later is computed
    // with the same id, and so with the same time as the charge.
    _profile->Change([&](PlayerLedger player) {
        RaceSettlementRules::ChargeRaceFee(player, carId, tour, RaceSettlementRules::JoinedAt(matchId));
    });
    Hold(matchId, {carId, tour.id});
}

void PlayerActions::Hold(UniqueId matchId, ChargedFee fee) {
    // The races of a server that died are called off, and those the backend forgets it gives nothing back
    // for.
    OrderedMap<UniqueId, ChargedFee>& charged = _copy->charged;
    // Room is made only for a new match, from the front of the map. If the most were 2, a third
    // match would erase the first entry and leave 2 again. A match that is held already is
    // overwritten without pushing another out. Later pushes about an erased match change nothing.
    if (!charged.contains(matchId)) {
        while (charged.size() >= RaceSettlementRules::MostRacesUnderWay) charged.erase(charged.begin());
    }
    charged[matchId] = fee;
}

// An unpaid entry stays behind on purpose: RaceFee needs it to take the fee when the backend
// reports it, and removes it once the race is over.
void PlayerActions::RaceEnded(UniqueId matchId) {
    // A fee that the record does not hold yet the backend takes with the report, and says so.
    if (const ChargedFee* held = FindValue(_copy->charged, matchId); held && held->paid)
        _copy->charged.erase(matchId);
}

void PlayerActions::CalledOff(const MatchProvider::CalledOff& race) {
    const UniqueId matchId = race.matchId;
    const auto fee = _copy->charged.find(matchId);
    if (fee == _copy->charged.end()) return;
    // The fee is copied because the erase ends the life of the entry. Erasing before the refund
    // also means that a second push about the same match finds nothing and gives nothing back.
    const ChargedFee charged = fee->second;
    _copy->charged.erase(fee);
    // A fee that the record holds comes back: the backend gives back one that it took, and one that the copy
    // took as its car joined and the backend never did was never the stored record's.
    if (!charged.paid) return;
    // Races taken over from the sign-in hold no tour, so the push names it. If the catalogue does
    // not know the tour, the fee cannot be worked out and nothing is given back.
    const auto tour = _catalogue->Tours().Get(charged.tourId.IsEmpty() ? race.tourId : charged.tourId);
    if (!tour) return;
    _profile->Change([&](PlayerLedger player) {
        RaceSettlementRules::GiveBackRaceFee(player, charged.carId, *tour,
                                             RaceSettlementRules::JoinedAt(matchId));
    });
}

void PlayerActions::RaceFee(const RaceFeeResponse& race) {
    // A race that the copy does not hold it paid for and has seen end, or never joined.
    auto fee = _copy->charged.find(race.matchId);
    if (fee == _copy->charged.end()) return;
    ChargedFee& held = fee.value();
    const auto tour = _catalogue->Tours().Get(race.tourId);
    // Taken, or never taken though the copy took it: the backend's word is the record's.
    if (tour && held.paid != race.feeTaken) {
        // Held as paid but not taken, the fee goes back; held as unpaid but taken, it is charged
        // now. When both agree, this block is skipped.
        _profile->Change([&](PlayerLedger player) {
            const DateTime joined = RaceSettlementRules::JoinedAt(race.matchId);
            if (race.feeTaken) {
                RaceSettlementRules::ChargeRaceFee(player, race.carId, *tour, joined);
            } else {
                RaceSettlementRules::GiveBackRaceFee(player, race.carId, *tour, joined);
            }
        });
        // Noting the backend's word makes a repeated push change nothing, and fills in the tour of
        // a race that was held without one.
        held = {race.carId, tour->id, race.feeTaken};
    }
    // The erase comes last because held refers into this entry.
    if (race.over) _copy->charged.erase(fee);
}

std::optional<RaceSettlement> PlayerActions::SettleRace(const RaceOutcome& outcome, ClientId racer,
                                                        RaceResult match) {
    // The id is read before match is moved away below. The race counts as ended even when it has
    // no result for this racer or pays nothing, so its paid fee is no longer held for a refund.
    RaceEnded(match.matchId);
    const std::optional<RaceResult> result = RaceSettlementRules::ResultOf(outcome, racer, std::move(match));
    if (!result || !RaceSettlementRules::IsPaid(*result, *_catalogue)) return std::nullopt;
    return SettleRace(*result);
}

RaceSettlement PlayerActions::SettleRace(const RaceResult& result) {
    // Callers may come here directly, so the race is ended here too; after the other overload
    // there is no paid entry left to erase.
    RaceEnded(result.matchId);
    return _profile->Change(
        [&](PlayerLedger player) { return RaceSettlementRules::SettleRace(result, player); });
}

ActionOutcome PlayerActions::SetBestTime(UniqueId trackId, UniqueId carId, float seconds) {
    return Send(
        _profile->Change([&](PlayerLedger player) {
            return RaceSettlementRules::RecordTimeTrialLap(player, trackId, carId, seconds);
        }),
        [&](Providers& providers) { return providers.ranking.PostTime(trackId, carId, seconds); },
        ActionKind::Change);
}

ActionOutcome PlayerActions::EquipCar(UniqueId carId) {
    return Send(
        _profile->Change([&](PlayerLedger player) { return PurchaseRules::EquipCar(player, carId); }),
        [&](Providers& providers) { return providers.profile.EquipCar(carId); }, ActionKind::Change);
}

void PlayerActions::EquipCustomization(UniqueId carId, UniqueId customizationId, CustomizationType type) {
    Send(
        _profile->Change([&](PlayerLedger player) {
            return PurchaseRules::EquipCustomization(player, carId, customizationId, type);
        }),
        [&](Providers& providers) {
            return providers.store.EquipCustomization(customizationId, carId, type);
        },
        ActionKind::Change);
}

ActionOutcome PlayerActions::ChangeName(std::string name) {
    // The request carries name, flag and image together, so the two that stay must be filled in
    // from the present profile. ChangeFlag and ChangeProfileImage work in the same way.
    Shown shown = ShownNow();
    shown.name = std::move(name);
    return Rename(std::move(shown));
}

ActionOutcome PlayerActions::ChangeFlag(UniqueId flagId) {
    Shown shown = ShownNow();
    shown.flagId = flagId;
    return Rename(std::move(shown));
}

ActionOutcome PlayerActions::ChangeProfileImage(UniqueId imageId) {
    Shown shown = ShownNow();
    shown.profileImageId = imageId;
    return Rename(std::move(shown));
}

PlayerActions::Shown PlayerActions::ShownNow() const {
    return {_profile->Name(), _profile->FlagId(), _profile->ProfileImageId(), _profile->Record().nameChosen};
}

ActionOutcome PlayerActions::Rename(Shown shown) {
    const auto rename = [&](PlayerLedger player) {
        return ProfileRules::ChangeName(player, shown.name, shown.flagId, shown.profileImageId);
    };
    // The request goes before the copy raises its events: what they set going, as the set-name step of the
    // tutorial that is done once a name is chosen, reaches the backend after the name.
    ProfileRecord trial = _profile->Record();
    if (ActionOutcome refused = rename({trial, *_catalogue}); !refused.Done()) return refused;
    // HearName compares what was sent with what the profile shows later, so the flag must already
    // have the value that the rule is about to give it.
    shown.nameChosen = trial.nameChosen;
    if (_providers) {
        // A copy of shown is handed over, since rename refers to the local one and runs once more
        // below.
        HearName(shared_from_this(), shown,
                 _providers->profile.ChangeNameAndFlag(shown.name, shown.flagId, shown.profileImageId));
    }
    return _profile->Change(rename);
}

Task<> PlayerActions::HearName(std::shared_ptr<PlayerActions> self, Shown sent, Task<RequestError> request) {
    const RequestError error = co_await request;
    if (!error) {
        // From now on this is the state that a later refusal returns to.
        self->_copy->agreedShown = std::move(sent);
        co_return;
    }
    // A later change that the backend has not answered yet answers for itself.
    if (!Unheard(*error) && self->ShownNow() == sent) {
        // Say A is agreed, and B and then C are sent. If B is refused, the profile shows C and
        // stays; if C is refused too, it returns to A. Had B been agreed, a refused C would return
        // to B.
        const Shown& agreed = self->_copy->agreedShown;
        self->_profile->Change([&](PlayerLedger player) {
            ProfileRules::TakeBackName(player, agreed.name, agreed.flagId, agreed.profileImageId,
                                       agreed.nameChosen);
        });
    }
    // The name is back in place before the refusal is reported, so whoever hears of it finds the
    // corrected profile.
    self->Disagreed(*error, ActionKind::Change);
}

void PlayerActions::BankEmptied() {
    // Callers come here only after their change to the record went through, so listeners of the
    // reset find the new record.
    _profile->piggyBank.OnReset();
}

void PlayerActions::TakeOffers(std::vector<PlayerOffer> offers) {
    // The list replaces the old one as a whole and is moved into the record, so the function must
    // run just once.
    _profile->Change([&](PlayerLedger player) { player.record.offers = std::move(offers); });
}

}  // namespace velkor
