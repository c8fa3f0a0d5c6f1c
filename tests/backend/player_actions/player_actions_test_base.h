#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/cars/car_item.h"
#include "data/progression/trophy_road_reward_data.h"
#include "metagame/client/mirabo_metagame_client.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/match_response.h"
#include "protos/end_match.pb.h"
#include "race/match/race_outcome.h"
#include "tests/backend/route_test_base.h"
#include "tests/backend/stand_in_race_server.h"

namespace velkor {

/// The game's player actions over the metagame link, against the backend in process: its copy of the player
/// beside the backend's stored record, through each action a player takes.
struct PlayerActionsTest : RouteTest {
    using Kind = StoreProvider::PurchaseContext;

    /// A row of the agreement table: what the server holds of the player first, and what the player does.
    struct Action {
        std::string name;
        std::function<void(PlayerActionsTest&)> before;  ///< sets the player up on the server
        std::function<void(PlayerActionsTest&, PlayerActions&)> act;
    };

    PlayerActionsTest();
    ~PlayerActionsTest() override;

    /// The game's copy of the player as signing in now brings it, and the actions on it, which hold the
    /// races under way that the sign-in names, as the game's do.
    /// What the backend tells of races from the sign-in's request on, the copy takes with them; `meanwhile`
    /// runs between the reply and the copy, as the game loads its data.
    std::shared_ptr<PlayerActions> SignIn(const std::function<void()>& meanwhile = nullptr);

    template <class T>
    T Await(Task<T> task) {
        return AwaitInRealTime(std::move(task), 30.0);
    }

    /// Every request that the game has sent is answered, and the backend has stored what it did.
    void Settle();

    /// Sets the row up, plays it on the copy that a sign-in brings, and compares the copy with the stored
    /// record once the backend has heard of everything.
    void Run(const Action& action);
    /// The operator's list, kept beside the record, reads the player as the stored record has it.
    void ExpectListedAsStored();

    /// The time that a request takes to cross to the backend, or a race server to fill its grid.
    void Pass() { now = now.AddSeconds(5); }

    /// The catalogue's offer, at another price until the row ends, on both sides.
    void Reprice(const std::shared_ptr<OfferData>& offer, const OfferConfig& config);

    /// The player is given the offer at `given`, in place of any they hold of it.
    static void GiveOffer(PlayerLedger player, const OfferData& offer, DateTime given,
                          const std::vector<RewardData>& rewards);

    /// Another car of the catalogue than `other`, owned and made the active one on the server.
    void DriveAnotherCar(UniqueId other);

    void EmptyTank() {
        ChangeCar(car, [](CarItem& item) { item.DecrementService(item.CurrentService()); });
    }

    void GiveEveryCurrency() {
        for (const auto& currency : catalogue.Currencies()) Give(currency->id, 100000);
    }

    static void Expect(const ActionOutcome& outcome) { EXPECT_TRUE(outcome.Done()) << outcome.refusal->why; }

    /// Matchmaking, with one race server that the test plays, which takes every race; and a full tank, as
    /// after a rest, for the search to be let through.
    void StartMatches();
    /// As `StartMatches`, with the tank then a step short of full, so that a fee given back shows.
    void StartMatchesShortOfFull();

    /// Keeps the id of each race that the backend tells the game it called off, while the subscription lasts.
    Subscription HearCalledOff(std::optional<UniqueId>& race);
    /// A race server in place of the one that went, which matchmaking knows of once this returns.
    void ReplaceRaceServer();

    /// A race that matchmaking has found for the player, as its push tells the game.
    MatchResponse FindRace();

    /// The car that the match took for the player, as the race server hands it to the game.
    UniqueId MatchCar(const MatchResponse& found) const;

    /// The game's car has joined a race that it paid the fee of; the race server charges it once every racer
    /// is in, which `gridFull` tells.
    UniqueId JoinRace(PlayerActions& actions, const MatchResponse& found, bool gridFull);

    /// Every racer is in: the race server tells the backend, which takes the fee of each who came.
    void FillGrid(const MatchResponse& found);

    /// The race as it ends before the game's eyes, the player the racer `own`: what it paid them.
    std::optional<RaceSettlement> EndRace(PlayerActions& actions, const MatchResponse& found,
                                          RaceOutcome::Racer own, bool aborted = false) const;

    /// The race server's report of a race that ended with no lap driven; the player is in its seat, or, if
    /// `came` is false, the bot that took the seat.
    bool ReportUnfinished(const MatchResponse& found, bool came = true);

    /// The ids of a race and the player in it, who drove `laps`.
    protos::EndMatchRequest Report(const MatchResponse& found, std::vector<float> laps = {}) const;

    /// What the backend sends of itself before it answers the game's next request has reached the game.
    void HearBackend() { EXPECT_FALSE(Await(providers->authentication.GetConfigHashes({})).error); }

    /// When the race's grid fills, as against the game signing in again during it.
    enum class Grid { BeforeSignIn, AfterSignIn, Never };

    /// Where a reconnect falls between billing's word and the game's claim of the order.
    enum class Reconnect {
        None,
        /// After the backend answered: the game claims the order on the copy that the sign-in brings.
        BeforeClaim,
        /// Before its answer came: the backend granted the order, the link lost the answer, and the game
        /// reports the order again over the next sign-in, then claims it there.
        AnswerLost,
        /// As `AnswerLost`, with another order of the product granted and claimed over the next sign-in
        /// before the first is reported again.
        AnswerLostAnotherFirst,
    };

    // Kinds of row that the agreement table shares. Those of purchases are in purchase_rows.cpp, those of
    // races in race_rows.cpp; a row of its own goes straight into the table, in agreement_test.cpp.

    /// A refill of the empty tank with no gems but the out-of-fuel step's, which the game pays and tells of
    /// before the refill or after it.
    static Action TutorialRefill(std::string name, bool stepFirst);

    /// A deal of the day, free or paid for, as the day's deals hold it alone.
    static Action DailyDeal(std::string name, bool free);

    /// A shipped offer that the player is given now, at a price in one of the game's currencies; beside it,
    /// if there is one, a `lapsed` offer whose time is up, which only the next reading of the offers drops.
    /// With `secondsLeft`, the offer was given so long ago that this is all of its time that is left.
    Action BoughtOffer(std::string name, size_t scheduled, UniqueId currency, int price,
                       std::shared_ptr<const OfferData> lapsed = nullptr,
                       std::optional<int> secondsLeft = {});

    /// What the billing service does once it is paid for `sku`, and then the game, as its order is claimed;
    /// the game told the backend the purchase's context first, or, if `kind` is none, told nothing. Billing's
    /// word takes a moment to reach the backend, and the game hears of the purchase a moment after: the copy
    /// keeps the backend's time of the order, the moment its word arrived.
    Action Billed(std::string name, std::optional<Kind> kind, std::string sku,
                  std::function<std::shared_ptr<const IBuyable>(const PrivateProfile&)> article,
                  std::function<void(PlayerActionsTest&)> before = nullptr,
                  Reconnect reconnect = Reconnect::None);

    /// A race that its server reports with no lap driven: called off as it waited, or left by every player.
    static Action RaceUnfinished(std::string name, bool gridFull);

    /// A race that the game never reached, whose fee stays due while the player races the next one in the
    /// same tour: each fee is its own race's, taken once.
    static Action RaceAfterOneNeverJoined(std::string name);

    /// A race that the player gives up while in the lead: the AI brings their car home first, and the race
    /// server reports them so, without the laps that the AI drove, beside a rival who drove theirs. Neither
    /// side pays it, whatever laps the game saw the player drive before they left (`driven`).
    static Action RaceGivenUp(std::string name, std::vector<float> driven = {});

    /// A race driven to its end in `position`: the race server reports it, and the game settles it, granting
    /// all that it paid as the backend does; the two compare at once, before the home screen counts anything
    /// up. With `switchTo`, the player makes that car the active one once the match is made: the
    /// race is still the matched car's, on both sides. The race server and the game each report `laps`.
    static Action RacePaid(std::string name, int position, std::optional<UniqueId> switchTo = {},
                           std::vector<float> laps = {38.5f, 37.25f});

    /// A race whose server goes, which is never reported: the backend calls it off and tells the game.
    static Action RaceCalledOff(std::string name, bool gridFull);

    /// A race whose server goes after the game has signed in again, as a reconnect does, with a copy of its
    /// own from the backend: before every racer was in, whose fee the backend never took, or after. The tank
    /// is short of full, so that a fee given back shows.
    static Action RaceCalledOffAfterSignIn(std::string name, bool gridFull);

    /// A race that the game signs in again during, after its car joined: as a reconnect does, or, if
    /// `restarted`, as a game started anew does, which no longer sees the race. Either knows of the race
    /// only what the backend tells. The grid fills as `grid` says; then the race is reported, driven
    /// to its end in second place before the game's eyes unless the game restarted, or its server goes and
    /// the backend calls it off. The tank is short of full, so that a fee given back shows.
    static Action RaceAcrossSignIn(std::string name, bool restarted, Grid grid, bool calledOff);

    /// A race that the game signs in again during, after its car joined, whose fee the backend takes, or
    /// which its server's going has the backend call off, after the sign-in's reply and before the copy
    /// that it brings listens: the moments in which the game loads its data. The tank is short of full, so
    /// that a fee given back shows.
    static Action RaceToldAsTheCopyIsMade(std::string name, bool calledOff);

    static constexpr float TopSpeed = 41.5f;  ///< m/s
    std::shared_ptr<MiraboMetagameClient> client = std::make_shared<MiraboMetagameClient>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>(client, ConfigDatabase::BuiltIn());
    std::shared_ptr<PrivateProfile> local;
    StandInRaceServer race{*this};
    size_t sent = 0;
    size_t answered = 0;
    Subscriptions requests;
    std::vector<std::function<void()>> undoAfterRow;
};

}  // namespace velkor
