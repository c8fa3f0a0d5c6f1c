#include "metagame/economy/player_actions.h"

#include <array>
#include <limits>

#include "data/cars/car_item.h"
#include "data/progression/trophy_road_reward_data.h"
#include "engine/io/json_mapping.h"
#include "metagame/client/mirabo_metagame_client.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/match_response.h"
#include "metagame/replies/profile_response.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/end_match.pb.h"
#include "race/match/race_outcome.h"
#include "tests/backend/route_test_base.h"
#include "tests/backend/stand_in_race_server.h"
#include "tests/data/catalogue.h"

namespace velkor {
namespace {

using Kind = StoreProvider::PurchaseContext;

/// The game's player actions over the metagame link, against the backend in process: its copy of the player
/// beside the backend's stored record, through each action a player takes.
struct PlayerActionsTest : RouteTest {
    struct Action {
        std::string name;
        std::function<void(PlayerActionsTest&)> before;  ///< sets the player up on the server
        std::function<void(PlayerActionsTest&, PlayerActions&)> act;
    };

    PlayerActionsTest() {
        // The shipped tiers of the piggy bank are all sold; the second is claimed free here.
        PiggyBankConfig tiers = catalogue.GetPiggyBankData().piggyBankConfigs;
        tiers.data.at(1).sku.clear();
        catalogue::LoadWithPiggyBankTiers(tiers);
        EXPECT_TRUE(AwaitInRealTime(client->Connect(std::string(InProcessBackend::Host), backend->Port())));
        IMetagameRequestHandler& handler = providers->Handler();
        requests += handler.OnRequestExecuted.Subscribe([this](const HandlerRequest&) { ++sent; });
        requests += handler.OnRequestSuccess.Subscribe([this](const HandlerRequest&) { ++answered; });
        requests += handler.OnRequestError.Subscribe(
            [this](const HandlerRequest& request, const std::string& message, const std::string& code) {
                ++answered;
                ADD_FAILURE() << request.route << " was refused: " << code << " " << message;
            });
    }
    ~PlayerActionsTest() override {
        client->Destroy();
        race.StopMatches();
    }

    /// The game's copy of the player as signing in now brings it, and the actions on it, which hold the
    /// races under way that the sign-in names, as the game's do.
    /// What the backend tells of races from the sign-in's request on, the copy takes with them; `meanwhile`
    /// runs between the reply and the copy, as the game loads its data.
    std::shared_ptr<PlayerActions> SignIn(const std::function<void()>& meanwhile = nullptr) {
        HeldRacePushes told(providers->match);
        const Reply<ProfileResponse> reply = Await(providers->authentication.AuthenticateUser(Token()));
        EXPECT_FALSE(reply.error);
        if (meanwhile) meanwhile();
        local = std::make_shared<PrivateProfile>(reply.record.profile, ConfigDatabase::BuiltIn());
        const auto actions = std::make_shared<PlayerActions>(local, providers, ConfigDatabase::BuiltIn());
        actions->TakeRacesUnderWay(reply.record.profile.racesUnderWay, told.Take());
        return actions;
    }

    template <class T>
    T Await(Task<T> task) {
        return AwaitInRealTime(std::move(task), 30.0);
    }

    /// Every request that the game has sent is answered, and the backend has stored what it did.
    void Settle() {
        EXPECT_TRUE(RunUntilInRealTime([this] { return answered == sent; }, 30.0));
        Step();
    }

    void Run(const Action& action) {
        SCOPED_TRACE(action.name);
        if (action.before) action.before(*this);
        const auto actions = SignIn();
        action.act(*this, *actions);
        // The backend hears of it a moment later, by its own clock: a rule that reads the clock shows.
        Pass();
        Settle();
        ExpectRecordAgrees(*local, Stored(PublicId()));
    }

    /// The time that a request takes to cross to the backend, or a race server to fill its grid.
    void Pass() { now = now.AddSeconds(5); }

    void EmptyTank() {
        ChangeCar(car, [](CarItem& item) { item.DecrementService(item.CurrentService()); });
    }
    void GiveEveryCurrency() {
        for (const auto& currency : catalogue.Currencies()) Give(currency->id, 100000);
    }
    static void Expect(const ActionOutcome& outcome) { EXPECT_TRUE(outcome.Done()) << outcome.refusal->why; }

    /// Matchmaking, with one race server that the test plays, which takes every race; and a full tank, as
    /// after a rest, for the search to be let through.
    void StartMatches() {
        ChangeCar(Server().FindPlayer(PublicId())->record.profile.activeCarId,
                  [](CarItem& item) { item.FulfillService(); });
        if (race.matches) return;
        race.StartMatches(Server());
        EXPECT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));
    }
    /// A race that matchmaking has found for the player, as its push tells the game.
    MatchResponse FindRace() {
        std::optional<MatchResponse> found;
        EXPECT_FALSE(Await(providers->match.FindMatch(GameMode::Versus,
                                                      [&](const MatchResponse& match) { found = match; })));
        EXPECT_TRUE(RunUntilInRealTime([&] { return found.has_value(); }, 30.0));
        EXPECT_EQ(found.value_or(MatchResponse{}).code, MatchResponse::Found);
        return found.value_or(MatchResponse{});
    }

    /// A refill of the empty tank with no gems but the out-of-fuel step's, which the game pays and tells of
    /// before the refill or after it.
    static Action TutorialRefill(std::string name, bool stepFirst) {
        const std::string step(ProgressRules::OutOfFuelStep);
        return {std::move(name),
                [step](PlayerActionsTest& test) {
                    test.EmptyTank();
                    test.Change([&](PlayerLedger player) {
                        std::erase(player.record.ftue.completedSteps, step);
                        player.record.wallet.currencies[test.hard] = 0;
                    });
                },
                [step, stepFirst](PlayerActionsTest& test, PlayerActions& actions) {
                    const auto rewards =
                        ProgressRules::TutorialStepRewards(test.Server().TutorialSteps(), step);
                    ASSERT_TRUE(rewards && !rewards->empty());
                    if (stepFirst) {
                        Expect(actions.PayTutorialStep(step));
                        EXPECT_FALSE(actions.PayTutorialStep(step).Done()) << "set up again";
                    }
                    Expect(actions.Refuel(test.car));
                    EXPECT_FALSE(actions.PayTutorialStep(step).Done()) << "paid once";
                    actions.CompleteTutorialStep(step);
                    EXPECT_FALSE(actions.Profile().ActiveCar()->NeedsRefuelling());
                }};
    }

    /// The car that the match took for the player, as the race server hands it to the game.
    UniqueId MatchCar(const MatchResponse& found) const {
        const auto own = std::ranges::find(found.matchProfiles, PublicId(), &MatchProfile::publicId);
        EXPECT_NE(own, found.matchProfiles.end());
        return own == found.matchProfiles.end() ? UniqueId{} : own->selectedDeck.car.id;
    }

    /// The game's car has joined a race that it paid the fee of; the race server charges it once every racer
    /// is in, which `gridFull` tells.
    UniqueId JoinRace(PlayerActions& actions, const MatchResponse& found, bool gridFull) {
        const UniqueId carId = MatchCar(found);
        const float full = actions.Profile().FindCar(carId)->CurrentService();
        actions.ChargeRaceFee(UniqueId::Parse(found.matchId), carId, *catalogue.Tours()[found.tourId]);
        EXPECT_LT(actions.Profile().FindCar(carId)->CurrentService(), full) << "a fee to agree on";
        Pass();
        if (gridFull) {
            protos::ChargeMatchFeeRequest fee;
            fee.set_tourid(found.tourId.ToString());
            fee.set_matchid(found.matchId);
            fee.add_players()->set_publicid(PublicId().ToString());
            EXPECT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
        }
        return UniqueId::Parse(found.matchId);
    }

    /// The race as it ends before the game's eyes, the player the racer `own`: what it paid them.
    std::optional<RaceSettlement> EndRace(PlayerActions& actions, const MatchResponse& found,
                                          RaceOutcome::Racer own, bool aborted = false) const {
        constexpr ClientId Seat = 3;
        own.clientId = Seat;
        RaceOutcome outcome{.aborted = aborted, .racers = {own}};
        return actions.SettleRace(outcome, Seat,
                                  {.matchId = UniqueId::Parse(found.matchId),
                                   .tourId = found.tourId,
                                   .trackId = found.trackId,
                                   .carId = MatchCar(found)});
    }

    /// The race server's report of a race that ended with no lap driven; the player is in its seat, or, if
    /// `came` is false, the bot that took the seat.
    bool ReportUnfinished(const MatchResponse& found, bool came = true) {
        protos::EndMatchRequest report;
        report.set_matchid(found.matchId);
        report.set_tourid(found.tourId.ToString());
        report.set_trackid(found.trackId.ToString());
        protos::MatchEndProfile& own = *report.add_players();
        own.set_playerid(came ? PublicId().ToString() : UniqueId::Generate().ToString());
        own.set_isbot(!came);
        own.set_position(1);
        return race.Tell("processMatchEnded", report);
    }

    /// A race that its server reports with no lap driven: called off as it waited, or left by every player.
    static Action RaceUnfinished(std::string name, bool gridFull) {
        return {
            std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
            [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse found = test.FindRace();
                test.JoinRace(actions, found, gridFull);
                EXPECT_TRUE(test.ReportUnfinished(found));
                // Before every racer was in, the race is called off; after, it ends with no lap driven.
                EXPECT_FALSE(test.EndRace(actions, found, {.position = 1, .lapTimes = {0.0f}}, !gridFull));
            }};
    }

    /// A race that the game never reached, whose fee stays due while the player races the next one in the
    /// same tour: each fee is its own race's, taken once.
    static Action RaceAfterOneNeverJoined(std::string name) {
        return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
                [](PlayerActionsTest& test, PlayerActions& actions) {
                    const MatchResponse missed = test.FindRace();
                    const MatchResponse found = test.FindRace();
                    ASSERT_EQ(found.tourId, missed.tourId);
                    test.JoinRace(actions, found, true);
                    EXPECT_TRUE(test.ReportUnfinished(found));
                    test.Settle();
                    ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
                    EXPECT_TRUE(test.ReportUnfinished(missed, false));
                }};
    }

    /// The ids of a race and the player in it, who drove `laps`.
    protos::EndMatchRequest Report(const MatchResponse& found, std::vector<float> laps = {}) const {
        protos::EndMatchRequest report;
        report.set_matchid(found.matchId);
        report.set_tourid(found.tourId.ToString());
        report.set_trackid(found.trackId.ToString());
        protos::MatchEndProfile& own = *report.add_players();
        own.set_playerid(PublicId().ToString());
        for (const float lap : laps) own.add_laptimes(lap);
        own.set_maxspeed(TopSpeed);
        return report;
    }

    /// A race that the player gives up while in the lead: the AI brings their car home first, and the race
    /// server reports them so, without the laps that the AI drove, beside a rival who drove theirs. Neither
    /// side pays it, whatever laps the game saw the player drive before they left (`driven`). The tank is
    /// short of full, so that the fee shows however long ago the match was made.
    static Action RaceGivenUp(std::string name, std::vector<float> driven = {}) {
        return {
            std::move(name),
            [](PlayerActionsTest& test) {
                test.StartMatches();
                test.ChangeCar(test.Server().FindPlayer(test.PublicId())->record.profile.activeCarId,
                               [](CarItem& item) { item.DecrementService(1); });
            },
            [driven](PlayerActionsTest& test, PlayerActions& actions) {
                const MatchResponse found = test.FindRace();
                test.JoinRace(actions, found, true);
                const PrivateProfile& local = actions.Profile();
                const int coins = local.SoftCurrency();
                const int trophies = local.TotalPlayerTrophies();
                const int races = local.RaceCount();
                ASSERT_EQ(RaceSettlementRules::DrivenLaps(driven).size(), driven.size());
                EXPECT_FALSE(test.EndRace(actions, found, {.position = 1, .lapTimes = driven, .left = true}))
                    << "left";
                protos::EndMatchRequest report = test.Report(found);
                report.mutable_players(0)->set_position(1);
                protos::MatchEndProfile& rival = *report.add_players();
                rival.set_playerid(UniqueId::Generate().ToString());
                rival.set_isbot(true);
                rival.set_position(2);
                rival.add_laptimes(38.5f);
                rival.add_laptimes(37.25f);
                EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                const PrivateProfile stored(test.Stored(test.PublicId()).profile, ConfigDatabase::BuiltIn());
                for (const PrivateProfile* side : {&local, &stored}) {
                    EXPECT_EQ(side->SoftCurrency(), coins) << "a race given up pays nothing";
                    EXPECT_EQ(side->TotalPlayerTrophies(), trophies);
                    EXPECT_EQ(side->RaceCount(), races);
                }
            }};
    }

    /// A race driven to its end in `position`: the race server reports it, and the game settles it, granting
    /// all that it paid as the backend does; the two compare at once, before the home screen counts anything
    /// up. With `switchTo`, the player makes that car the active one once the match is made: the
    /// race is still the matched car's, on both sides. The race server and the game each report `laps`.
    static Action RacePaid(std::string name, int position, std::optional<UniqueId> switchTo = {},
                           std::vector<float> laps = {38.5f, 37.25f}) {
        return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
                [position, switchTo, laps](PlayerActionsTest& test, PlayerActions& actions) {
                    const MatchResponse found = test.FindRace();
                    if (switchTo) {
                        ASSERT_NE(test.MatchCar(found), *switchTo);
                        Expect(actions.EquipCar(*switchTo));
                    }
                    test.JoinRace(actions, found, true);
                    const int races = actions.Profile().RaceCount();
                    protos::EndMatchRequest report = test.Report(found, laps);
                    report.mutable_players(0)->set_position(position);
                    EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                    const std::optional<RaceSettlement> settled = test.EndRace(
                        actions, found,
                        {.position = position, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed});
                    ASSERT_TRUE(settled) << "a race driven to its end";
                    if (position == 1) EXPECT_TRUE(settled->prize || settled->chestId) << "a race that pays";
                    EXPECT_EQ(actions.Profile().RaceCount(), races + 1);
                }};
    }

    /// A deal of the day, free or paid for, as the day's deals hold it alone.
    static Action DailyDeal(std::string name, bool free) {
        return {std::move(name),
                [free](PlayerActionsTest& test) {
                    const auto& pool = test.catalogue.GetBackendConfig().dailyDeals.pool;
                    const auto option = std::ranges::find(
                        pool, free, [](const BackendConfig::DealOption& deal) { return deal.price.empty(); });
                    ASSERT_NE(option, pool.end());
                    test.Change([&](PlayerLedger player) {
                        player.record.dailyDeals.deals = {
                            {option->price, option->reward, option->amount, option->id}};
                    });
                },
                [](PlayerActionsTest&, PlayerActions& actions) {
                    const DailyDeals::DailyDeal deal = actions.Profile().dailyDeals.deals.at(0);
                    const std::optional<GenericCurrency> price = PurchaseRules::DailyDealPrice(deal);
                    const UserWallet& wallet = actions.Profile().userWallet;
                    const int before = price ? wallet.GetCurrencyAmount(price->id) : 0;
                    Expect(actions.BuyDailyDeal(deal));
                    if (price) EXPECT_EQ(wallet.GetCurrencyAmount(price->id), before - price->amount);
                    EXPECT_EQ(actions.Profile().dailyDeals.deals.at(0).availableAmount,
                              deal.availableAmount - 1);
                }};
    }

    /// A race whose server goes, which is never reported: the backend calls it off and tells the game.
    static Action RaceCalledOff(std::string name, bool gridFull) {
        return {std::move(name), [](PlayerActionsTest& test) { test.StartMatches(); },
                [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                    std::optional<UniqueId> calledOff;
                    const Subscription hearing = test.providers->match.OnCalledOff().Subscribe(
                        [&](const MatchProvider::CalledOff& race) { calledOff = race.matchId; });
                    const float full = actions.Profile().ActiveCar()->CurrentService();
                    const UniqueId matchId = test.JoinRace(actions, test.FindRace(), gridFull);
                    test.race.Terminate();
                    ASSERT_TRUE(test.RunUntilInRealTime([&] { return calledOff.has_value(); }, 30.0));
                    EXPECT_EQ(*calledOff, matchId);
                    EXPECT_EQ(actions.Profile().ActiveCar()->CurrentService(), full) << "the fee is back";
                    test.race.Replace();
                    EXPECT_TRUE(test.RunUntilInRealTime([&] { return test.race.Known(); }));
                }};
    }

    /// A race whose server goes after the game has signed in again, as a reconnect does, with a copy of its
    /// own from the backend: before every racer was in, whose fee the backend never took, or after. The tank
    /// is short of full, so that a fee given back shows.
    static Action RaceCalledOffAfterSignIn(std::string name, bool gridFull) {
        return {std::move(name),
                [](PlayerActionsTest& test) {
                    test.StartMatches();
                    test.ChangeCar(test.Server().FindPlayer(test.PublicId())->record.profile.activeCarId,
                                   [](CarItem& item) { item.DecrementService(1); });
                },
                [gridFull](PlayerActionsTest& test, PlayerActions& actions) {
                    std::optional<UniqueId> calledOff;
                    const Subscription hearing = test.providers->match.OnCalledOff().Subscribe(
                        [&](const MatchProvider::CalledOff& race) { calledOff = race.matchId; });
                    const UniqueId matchId = test.JoinRace(actions, test.FindRace(), gridFull);
                    test.Settle();
                    const auto again = test.SignIn();
                    test.race.Terminate();
                    ASSERT_TRUE(test.RunUntilInRealTime([&] { return calledOff.has_value(); }, 30.0));
                    EXPECT_EQ(*calledOff, matchId);
                    test.race.Replace();
                    EXPECT_TRUE(test.RunUntilInRealTime([&] { return test.race.Known(); }));
                }};
    }

    /// Every racer is in: the race server tells the backend, which takes the fee of each who came.
    void FillGrid(const MatchResponse& found) {
        protos::ChargeMatchFeeRequest fee;
        fee.set_tourid(found.tourId.ToString());
        fee.set_matchid(found.matchId);
        fee.add_players()->set_publicid(PublicId().ToString());
        EXPECT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
    }

    /// What the backend sends of itself before it answers the game's next request has reached the game.
    void HearBackend() { EXPECT_FALSE(Await(providers->authentication.GetConfigHashes({})).error); }

    /// When the race's grid fills, as against the game signing in again during it.
    enum class Grid { BeforeSignIn, AfterSignIn, Never };

    /// A race that the game signs in again during, after its car joined: as a reconnect does, or, if
    /// `restarted`, as a game started anew does, which no longer sees the race. Either knows of the race
    /// only what the backend tells. The grid fills as `grid` says; then the race is reported, driven
    /// to its end in second place before the game's eyes unless the game restarted, or its server goes and
    /// the backend calls it off. The tank is short of full, so that a fee given back shows.
    static Action RaceAcrossSignIn(std::string name, bool restarted, Grid grid, bool calledOff) {
        return {std::move(name),
                [](PlayerActionsTest& test) {
                    test.StartMatches();
                    test.ChangeCar(test.Server().FindPlayer(test.PublicId())->record.profile.activeCarId,
                                   [](CarItem& item) { item.DecrementService(1); });
                },
                [=](PlayerActionsTest& test, PlayerActions& actions) {
                    std::optional<UniqueId> gone;
                    const Subscription hearing = test.providers->match.OnCalledOff().Subscribe(
                        [&](const MatchProvider::CalledOff& race) { gone = race.matchId; });
                    const MatchResponse found = test.FindRace();
                    test.JoinRace(actions, found, grid == Grid::BeforeSignIn);
                    test.Settle();
                    const auto again = test.SignIn();
                    test.Pass();
                    if (grid == Grid::AfterSignIn) test.FillGrid(found);
                    if (calledOff) {
                        test.race.Terminate();
                        ASSERT_TRUE(test.RunUntilInRealTime([&] { return gone.has_value(); }, 30.0));
                        EXPECT_EQ(*gone, UniqueId::Parse(found.matchId));
                        test.race.Replace();
                        EXPECT_TRUE(test.RunUntilInRealTime([&] { return test.race.Known(); }));
                    } else if (restarted) {
                        EXPECT_TRUE(test.ReportUnfinished(found));
                    } else {
                        const std::vector<float> laps = {38.5f, 37.25f};
                        protos::EndMatchRequest report = test.Report(found, laps);
                        report.mutable_players(0)->set_position(2);
                        EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
                        EXPECT_TRUE(test.EndRace(
                            *again, found,
                            {.position = 2, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed}));
                    }
                    test.HearBackend();
                }};
    }

    /// A race that the game signs in again during, after its car joined, whose fee the backend takes, or
    /// which its server's going has the backend call off, after the sign-in's reply and before the copy
    /// that it brings listens: the moments in which the game loads its data. The tank is short of full, so
    /// that a fee given back shows.
    static Action RaceToldAsTheCopyIsMade(std::string name, bool calledOff) {
        return {std::move(name),
                [](PlayerActionsTest& test) {
                    test.StartMatches();
                    test.ChangeCar(test.Server().FindPlayer(test.PublicId())->record.profile.activeCarId,
                                   [](CarItem& item) { item.DecrementService(1); });
                },
                [=](PlayerActionsTest& test, PlayerActions& actions) {
                    std::optional<UniqueId> gone;
                    const Subscription hearing = test.providers->match.OnCalledOff().Subscribe(
                        [&](const MatchProvider::CalledOff& race) { gone = race.matchId; });
                    const MatchResponse found = test.FindRace();
                    test.JoinRace(actions, found, calledOff);
                    test.Settle();
                    const auto again = test.SignIn([&] {
                        if (calledOff) {
                            test.race.Terminate();
                            ASSERT_TRUE(test.RunUntilInRealTime([&] { return gone.has_value(); }, 30.0));
                        } else {
                            test.FillGrid(found);
                            test.HearBackend();
                        }
                    });
                    test.Settle();
                    ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
                    if (calledOff) {
                        test.race.Replace();
                        EXPECT_TRUE(test.RunUntilInRealTime([&] { return test.race.Known(); }));
                    } else {
                        EXPECT_TRUE(test.ReportUnfinished(found));
                    }
                    test.HearBackend();
                }};
    }

    /// A shipped offer that the player is given now, at a price in one of the game's currencies; beside it,
    /// if there is one, a `lapsed` offer whose time is up, which only the next reading of the offers drops.
    /// With `secondsLeft`, the offer was given so long ago that this is all of its time that is left.
    Action BoughtOffer(std::string name, size_t scheduled, UniqueId currency, int price,
                       std::shared_ptr<const OfferData> lapsed = nullptr,
                       std::optional<int> secondsLeft = {}) {
        const auto offer = catalogue.Offers().Get(catalogue.GetBackendConfig().offers.at(scheduled).offer);
        return {
            std::move(name),
            [offer, currency, price, lapsed, secondsLeft](PlayerActionsTest& test) {
                OfferConfig config = *offer->config;
                config.buyInfo = {.currencyCost = {{currency, price}}};
                offer->ReceiveData(config);
                test.Change([&](PlayerLedger player) {
                    if (lapsed)
                        player.record.offers.push_back({lapsed->id,
                                                        test.now.AddSeconds(-lapsed->config->duration - 1),
                                                        lapsed->config->rewards});
                    const DateTime given =
                        secondsLeft ? test.now.AddSeconds(*secondsLeft - config.duration) : test.now;
                    player.record.offers.push_back({offer->id, given, config.rewards});
                });
            },
            [offer](PlayerActionsTest&, PlayerActions& actions) {
                Expect(actions.Buy(*offer));
                EXPECT_EQ(std::ranges::count(actions.Profile().Offers(), offer->id, &PlayerOffer::offerId), 0)
                    << "a bought offer leaves";
            }};
    }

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

    /// What the billing service does once it is paid for `sku`, and then the game, as its order is claimed;
    /// the game told the backend the purchase's context first, or, if `kind` is none, told nothing. Billing's
    /// word takes a moment to reach the backend, and the game hears of the purchase a moment after: the copy
    /// keeps the backend's time of the order, the moment its word arrived.
    Action Billed(std::string name, std::optional<Kind> kind, std::string sku,
                  std::function<std::shared_ptr<const IBuyable>(const PrivateProfile&)> article,
                  std::function<void(PlayerActionsTest&)> before = nullptr,
                  Reconnect reconnect = Reconnect::None) {
        return {std::move(name), std::move(before),
                [kind, sku, article, reconnect](PlayerActionsTest& test, PlayerActions& actions) {
                    Providers& providers = *test.providers;
                    if (kind) EXPECT_FALSE(test.Await(providers.store.SetPurchaseContext(*kind, sku)));
                    test.Pass();
                    DateTime lastGranted = test.now;
                    const std::string orderId = UniqueId::Generate().ToString();
                    const bool answerLost =
                        reconnect == Reconnect::AnswerLost || reconnect == Reconnect::AnswerLostAnotherFirst;
                    if (answerLost) {
                        EXPECT_EQ(test.Call("shopHandler.reportBillingPurchase",
                                            Json::Object({{"PlayerId", test.PublicId().ToString()},
                                                          {"ProductSku", sku},
                                                          {"OrderId", orderId}}))
                                      .Code(),
                                  "ok");
                    } else {
                        EXPECT_EQ(test.Await(actions.ReportBilled(test.PublicId(), sku, orderId)),
                                  BilledReport::Taken);
                    }
                    test.Pass();
                    std::shared_ptr<PlayerActions> claims = actions.shared_from_this();
                    if (reconnect != Reconnect::None) {
                        claims = test.SignIn();
                        claims->HoldOrdersOf(actions);
                        test.Pass();
                    }
                    if (reconnect == Reconnect::AnswerLostAnotherFirst) {
                        lastGranted = test.now;
                        const std::string another = UniqueId::Generate().ToString();
                        EXPECT_EQ(test.Await(claims->ReportBilled(test.PublicId(), sku, another)),
                                  BilledReport::Taken);
                        Expect(claims->TakeBilled(*article(claims->Profile())));
                        test.Pass();
                    }
                    if (answerLost)
                        EXPECT_EQ(test.Await(claims->ReportBilled(test.PublicId(), sku, orderId)),
                                  BilledReport::Taken);
                    Expect(claims->TakeBilled(*article(claims->Profile())));
                    EXPECT_EQ(claims->Profile().lastOrderCreatedAt, lastGranted)
                        << "the backend's time of the order";
                }};
    }

    static constexpr float TopSpeed = 41.5f;  ///< m/s
    std::shared_ptr<MiraboMetagameClient> client = std::make_shared<MiraboMetagameClient>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>(client, ConfigDatabase::BuiltIn());
    std::shared_ptr<PrivateProfile> local;
    StandInRaceServer race{*this};
    size_t sent = 0;
    size_t answered = 0;
    Subscriptions requests;
};

TEST_F(PlayerActionsTest, TheGamesCopyAfterEachActionIsTheStoredRecord) {
    const auto coins = Pack(hard, RewardType::Soft);
    const auto chestPack = Pack(hard, RewardType::Gacha);
    const UniqueId chest = chestPack->config->rewards[0].id;
    const auto lockedCar = catalogue.Cars()[catalogue.Cars().Count() - 1];
    const auto stillLocked = catalogue.Cars()[catalogue.Cars().Count() - 2];
    ASSERT_NE(stillLocked->id, car);
    // A look of the starter car that its first level may wear.
    std::shared_ptr<const IBuyable> look;
    std::shared_ptr<const CustomizationData> lookData;
    const auto signedIn = SignIn();
    const CarItem& starter = *signedIn->Profile().FindCar(car);
    for (const CarCustomization& listed : starter.customizations) {
        if (!listed.owned && listed.data->config->requiredCarLevel <= 0 && !look) {
            look = listed.data->GenerateBuyable(car, starter.Data()->config->tier);
            lookData = listed.data;
        }
    }
    ASSERT_TRUE(look);
    const auto offer = catalogue.Offers().Get(catalogue.GetBackendConfig().offers.at(0).offer);
    const auto laterOffer = catalogue.Offers().Get(catalogue.GetBackendConfig().offers.at(1).offer);
    ASSERT_FALSE(laterOffer->BuyInfo().productSku.empty());
    // A pack of gems that billing sells.
    const auto gems = std::ranges::find_if(catalogue.Packs(), [&](const auto& pack) {
        const auto& config = *pack->config;
        return !config.buyInfo.productSku.empty() && config.rewards.size() == 1 &&
               config.rewards[0].type == RewardType::Hard;
    });
    ASSERT_NE(gems, catalogue.Packs().end());
    const std::shared_ptr<const IBuyable> gemPack = *gems;
    const PiggyBankConfig& piggy = catalogue.GetPiggyBankData().piggyBankConfigs;

    // A stop of the trophy road that fills the tank: the game once left the fuel to the server.
    const auto& stop = *catalogue.TrophyRoadRewards()[size_t{0}];
    TrophyRoadRewardConfig fuelStop = *stop.config;
    fuelStop.rewards.push_back({UniqueId::Empty, 5, RewardType::Fuel});
    catalogue.TrophyRoadRewards()[size_t{0}]->ReceiveData(fuelStop);
    // And one whose fuel fills the tank between the game's moment and the backend's.
    const auto& nextStop = *catalogue.TrophyRoadRewards()[size_t{1}];
    TrophyRoadRewardConfig topUp = *nextStop.config;
    topUp.rewards.push_back({UniqueId::Empty, 5, RewardType::Fuel});
    catalogue.TrophyRoadRewards()[size_t{1}]->ReceiveData(topUp);

    // What the store's order engine buys, as its buyer hands it over: the profile's own article of it.
    const auto bought = [](auto article) {
        return [article](PlayerActionsTest&, PlayerActions& actions) {
            Expect(actions.Buy(*article(*actions.Profile().FindCar(actions.Profile().activeCarId))));
        };
    };
    const std::vector<Action> actions = {
        {"store pack", [](PlayerActionsTest& test) { test.GiveEveryCurrency(); },
         [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Buy(*coins)); }},
        {"chest pack", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Buy(*chestPack)); }},
        {"chest", nullptr,
         [&](PlayerActionsTest& test, PlayerActions& actions) {
             const auto rolled = test.Await(actions.RollChest(chest));
             EXPECT_FALSE(rolled.error);
             Expect(actions.TakeChest(chest, rolled.record.rewards));
         }},
        {"car", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.Buy(*actions.Profile().FindCar(lockedCar->id)->GetUnlockCost()));
         }},
        {"module", nullptr,
         bought([](const CarItem& active) { return active.GetNextPartUpgrade(CarPartIdentifier::engine); })},
        {"car level, which refuels", [](PlayerActionsTest& test) { test.EmptyTank(); },
         bought([](const CarItem& active) { return active.GetNextPartUpgrade(CarPartIdentifier::master); })},
        {"look", nullptr, [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Buy(*look)); }},
        {"look worn", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) {
             actions.EquipCustomization(car, lookData->id, lookData->config->type);
             const auto& worn = *FindOwnedCar(actions.Profile().Record(), car);
             EXPECT_THAT((std::array{worn.activePattern, worn.activeDecal, worn.activePaint}),
                         testing::Contains(std::optional(lookData->id)));
         }},
        {"refuel", [](PlayerActionsTest& test) { test.EmptyTank(); },
         [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Refuel(car)); }},
        // The tutorial's hint pays for the refill as it is set up, and is done with the refill bought; a game
        // that tells of the refill first has it paid by the step all the same.
        TutorialRefill("refuel that the tutorial pays", true),
        TutorialRefill("refuel that the tutorial pays, the refill told first", false),
        DailyDeal("daily deal paid for", false),
        DailyDeal("daily deal given free", true),
        {"trophy road stop that fills the tank",
         [&](PlayerActionsTest& test) {
             test.EmptyTank();
             test.Change(
                 [&](PlayerLedger player) { player.ApplyReward(EloReward{stop.config->trophies, car}); });
         },
         [&](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.CollectTrophyRoadReward(stop.id));
         }},
        {"trophy road stop whose fuel fills the tank as the request crosses",
         [&](PlayerActionsTest& test) {
             // Full 3 s after the game takes the fuel, and 2 s before the backend does.
             test.ChangeCar(test.car, [&](CarItem& item) {
                 item.FulfillService();
                 item.DecrementService(5, test.now + TimeSpan::FromSeconds(3));
             });
             test.Change(
                 [&](PlayerLedger player) { player.ApplyReward(EloReward{nextStop.config->trophies, car}); });
         },
         [&](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.CollectTrophyRoadReward(nextStop.id));
         }},
        {"tutorial's first race", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.PayTutorialStep(std::string(ProgressRules::FirstRaceStep)));
             actions.CompleteTutorialStep(std::string(ProgressRules::FirstRaceStep));
         }},
        Billed("gem pack", Kind::Default, gemPack->BuyInfo().productSku,
               [&](const PrivateProfile&) { return gemPack; }),
        Billed("offer", Kind::Offer, offer->BuyInfo().productSku,
               [&](const PrivateProfile&) { return offer; }),
        // Which grant a product gives is the record's to tell, on both sides, and no context that the game
        // sent or did not.
        Billed(
            "offer whose context was never told", std::nullopt, laterOffer->BuyInfo().productSku,
            [&](const PrivateProfile&) { return laterOffer; },
            [&](PlayerActionsTest& test) {
                test.Change([&](PlayerLedger player) {
                    player.record.offers.push_back({laterOffer->id, test.now, laterOffer->config->rewards});
                });
            }),
        // Paid for in its last second: billing's word reaches the backend after the offer's end, and the game
        // hears of the purchase later still.
        Billed(
            "offer billed in its last second", Kind::Offer, offer->BuyInfo().productSku,
            [&](const PrivateProfile&) { return offer; },
            [&](PlayerActionsTest& test) {
                test.Change([&](PlayerLedger player) {
                    player.record.offers.push_back({offer->id,
                                                    test.now.AddSeconds(1 - offer->config->duration),
                                                    offer->config->rewards});
                });
            }),
        BoughtOffer("offer bought with coins", 1, soft, 300),
        BoughtOffer("offer bought with gems beside one whose time is up", 2, hard, 40, offer),
        BoughtOffer("offer bought in its last second", 1, soft, 300, nullptr, 1),
        Billed("piggy bank", Kind::PiggyBank, piggy.data.at(0).sku,
               [&](const PrivateProfile& profile) { return profile.piggyBank.GetBuyable(piggy); }),
        // A reconnect between billing's word and the claim: the order is granted once on each side.
        Billed(
            "gem pack claimed after a sign-in", Kind::Default, gemPack->BuyInfo().productSku,
            [&](const PrivateProfile&) { return gemPack; }, nullptr, Reconnect::BeforeClaim),
        Billed(
            "gem pack whose report's answer was lost, reported again after a sign-in", Kind::Default,
            gemPack->BuyInfo().productSku, [&](const PrivateProfile&) { return gemPack; }, nullptr,
            Reconnect::AnswerLost),
        Billed(
            "offer claimed after a sign-in", Kind::Offer, offer->BuyInfo().productSku,
            [&](const PrivateProfile&) { return offer; },
            [&](PlayerActionsTest& test) {
                test.Change([&](PlayerLedger player) {
                    player.record.offers.push_back({offer->id, test.now, offer->config->rewards});
                });
            },
            Reconnect::BeforeClaim),
        {"piggy bank's free tier",
         [&](PlayerActionsTest& test) {
             test.Change(
                 [&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
         },
         [](PlayerActionsTest& test, PlayerActions& actions) {
             ASSERT_TRUE(actions.Profile().piggyBank.Data()->tier == 1);
             Expect(test.Await(actions.ClaimFreePiggyBank()));
         }},
        {"piggy bank missed",
         [&](PlayerActionsTest& test) {
             test.Change(
                 [&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
         },
         [](PlayerActionsTest& test, PlayerActions& actions) {
             Expect(test.Await(actions.MissOutPiggyBank()));
         }},
        // No server sees a time trial: its lap is held to what the car can drive, on both sides.
        {"time trial's best lap", nullptr,
         [&](PlayerActionsTest& test, PlayerActions& actions) {
             const UniqueId track = test.catalogue.Tracks()[size_t{0}]->id;
             const std::string before = test.StoredText(test.PublicId());
             const auto post = [&](UniqueId carId, float seconds) {
                 return test
                     .Call("rankingHandler.postTime", Json::Object({{"TrackID", track.ToString()},
                                                                    {"CarID", carId.ToString()},
                                                                    {"Time", seconds}}))
                     .Code();
             };
             EXPECT_EQ(post(car, 2.0f), "409") << "no car drives a lap so fast";
             EXPECT_EQ(post(stillLocked->id, 90.0f), "409") << "a car that is not owned";
             EXPECT_EQ(test.StoredText(test.PublicId()), before);
             EXPECT_FALSE(actions.SetBestTime(track, car, 2.0f).Done());
             Expect(actions.SetBestTime(track, car, 90.0f));
             EXPECT_FLOAT_EQ(actions.Profile().GetBestTime(track), 90.0f);
         }},
        // The tutorial's step of the name is done as the name's event is raised, and the backend pays it only
        // for a name chosen: it hears of the name before the step.
        {"name chosen for the tutorial's step", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) {
             const Subscription told = actions.Profile().OnNameChanged.Subscribe(
                 [&](const std::string&) { Expect(actions.PayTutorialStep("SetNameStep")); });
             Expect(actions.ChangeName("Mirabel"));
             EXPECT_TRUE(actions.Profile().ftueProfile.IsStepFinished("SetNameStep"));
         }},
        // A name that the rule refuses, refused alike by the game and by the backend; then one that both
        // take.
        {"name, flag and picture", nullptr,
         [&](PlayerActionsTest& test, PlayerActions& actions) {
             const UniqueId flag = test.catalogue.Flags()[size_t{2}]->id;
             const UniqueId image = test.catalogue.ProfileImages()[size_t{1}]->id;
             const auto send = [&](const std::string& name) {
                 return test
                     .Call("playerHandler.changeName", Json::Object({{"Name", name},
                                                                     {"FlagID", flag.ToString()},
                                                                     {"ProfileImageId", image.ToString()}}))
                     .Code();
             };
             EXPECT_FALSE(actions.ChangeName("\u202Eevil name").Done());
             EXPECT_EQ(send("\u202Eevil name"), "400");
             Expect(actions.ChangeName("Ana Ruiz"));
             Expect(actions.ChangeFlag(flag));
             Expect(actions.ChangeProfileImage(image));
             EXPECT_EQ(actions.Profile().Name(), "Ana Ruiz");
         }},
        {"car equipped", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) {
             EXPECT_FALSE(actions.EquipCar(stillLocked->id).Done()) << "a car that is not owned";
             Expect(actions.EquipCar(lockedCar->id));
             EXPECT_EQ(actions.Profile().activeCarId, lockedCar->id);
         }},
        // Every way that a race ends without being driven to its end, before its grid was full or after: the
        // game pays the fee as its car joins, the race server charges it once every racer is in.
        RaceUnfinished("race reported unfinished before every racer was in", false),
        RaceUnfinished("race reported unfinished, every racer in", true),
        RaceAfterOneNeverJoined("race after one that the car never joined"),
        RaceGivenUp("race given up in the lead"),
        RacePaid("race won", 1),
        RacePaid("race ended fourth", 4),
        RacePaid("race won in the car matched, another made active since", 1, car),
        RacePaid("race won with a lap that never ended among those driven", 1, {},
                 {38.5f, std::numeric_limits<float>::infinity(), 37.25f}),
        RaceCalledOff("race whose server went before every racer was in", false),
        RaceCalledOff("race whose server went, every racer in", true),
        // What the backend did or told as the game signed in again, which the copy that the sign-in brought
        // was not there to hear, or heard of again.
        Billed(
            "gem pack whose report's answer was lost, another granted before it is reported again",
            Kind::Default, gemPack->BuyInfo().productSku, [&](const PrivateProfile&) { return gemPack; },
            nullptr, Reconnect::AnswerLostAnotherFirst),
        RaceToldAsTheCopyIsMade("race whose fee is taken as the copy that a sign-in brings is made", false),
        RaceToldAsTheCopyIsMade("race called off as the copy that a sign-in brings is made", true),
        RaceCalledOffAfterSignIn("race whose server went after a sign-in, before every racer was in", false),
        RaceCalledOffAfterSignIn("race whose server went after a sign-in, every racer in", true),
        // A sign-in during a race, made before every racer was in, with the fee taken after it; and a game
        // restarted during a race, whose fee the backend had taken or takes later, or never.
        RaceAcrossSignIn("race paid, its fee taken after a sign-in", false, Grid::AfterSignIn, false),
        RaceAcrossSignIn("race called off, its fee taken after a sign-in", false, Grid::AfterSignIn, true),
        RaceAcrossSignIn("race reported after a restart, its fee taken before", true, Grid::BeforeSignIn,
                         false),
        RaceAcrossSignIn("race reported after a restart, its fee taken with the report", true, Grid::Never,
                         false),
        RaceAcrossSignIn("race called off after a restart, its fee taken before", true, Grid::BeforeSignIn,
                         true),
        RaceAcrossSignIn("race called off after a restart, its fee taken after", true, Grid::AfterSignIn,
                         true),
        RaceAcrossSignIn("race called off after a restart, its fee never taken", true, Grid::Never, true),
        // The laps that the player drove before they left are theirs, yet the race pays a leaver nothing.
        RaceGivenUp("race given up in the lead after two laps driven", {38.5f, 37.25f}),
    };

    // What the actions need first: the deals and offers of today, the tutorial's entry, a piggy bank.
    ASSERT_EQ(Call("shopHandler.getDailyDeals").Code(), "ok");
    ASSERT_EQ(Call("offerHandler.getOffers").Code(), "ok");
    ASSERT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "IntroStep"}})).Code(), "ok");
    Change([&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
    for (const Action& action : actions) Run(action);
}

/// Each step of the tutorial whose trace the record keeps, before it and with it: the game pays a step only
/// once the record shows it, as the backend does, so that neither side pays alone.
TEST_F(PlayerActionsTest, AStepOfTheTutorialIsPaidOnBothSidesOnlyOnceTheRecordShowsIt) {
    using Evidence = std::function<void(PlayerActionsTest&)>;
    using Act = std::function<void(PlayerActionsTest&, PlayerActions&)>;
    struct Row {
        std::string step;
        Evidence stored;  ///< what the backend's record comes to show before the game signs in
        Act played;       ///< or what the game does first
    };
    // In this order, each row's evidence short of the next.
    std::vector<Row> rows = {
        {"FirstRaceStep", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.PayTutorialStep("IntroStep")); }},
        {"SetNameStep", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.ChangeName("Ana Ruiz")); }},
    };
    for (TutorialStepTrace& trace : TutorialStepTraces()) {
        rows.push_back(
            {trace.step,
             [almost = std::move(trace.almost), done = std::move(trace.done)](PlayerActionsTest& test) {
                 if (almost) almost(test);
                 done(test);
             },
             nullptr});
    }
    for (const Row& row : rows) {
        Run({row.step + " not shown yet", nullptr,
             [step = row.step](PlayerActionsTest&, PlayerActions& actions) {
                 EXPECT_FALSE(actions.PayTutorialStep(step).Done());
                 actions.CompleteTutorialStep(step);
                 EXPECT_FALSE(actions.Profile().ftueProfile.IsStepFinished(step));
             }});
        Run({row.step + " shown", row.stored, [&row](PlayerActionsTest& test, PlayerActions& actions) {
                 if (row.played) row.played(test, actions);
                 Expect(actions.PayTutorialStep(row.step));
                 actions.CompleteTutorialStep(row.step);
             }});
        EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, testing::Contains(row.step));
    }
}

/// A race given up while what the race before it won still waits for the home screen to count it up: both
/// sides granted that as it was settled, and keep it.
TEST_F(PlayerActionsTest, ARaceGivenUpKeepsWhatTheRaceBeforeItLeft) {
    Run({"race given up before the last one was counted",
         [](PlayerActionsTest& test) { test.StartMatches(); },
         [](PlayerActionsTest& test, PlayerActions& actions) {
             const MatchResponse won = test.FindRace();
             test.JoinRace(actions, won, true);
             const std::vector<float> laps = {38.5f, 37.25f};
             protos::EndMatchRequest report = test.Report(won, laps);
             report.mutable_players(0)->set_position(1);
             EXPECT_TRUE(test.race.Tell("processMatchEnded", report));
             const std::optional<RaceSettlement> settled = test.EndRace(
                 actions, won, {.position = 1, .lapTimes = laps, .finished = true, .maxSpeed = TopSpeed});
             ASSERT_TRUE(settled && !settled->countUp.empty()) << "a race that pays";
             test.Settle();
             ExpectRecordAgrees(*test.local, test.Stored(test.PublicId()));
             const int coins = actions.Profile().SoftCurrency();
             const MatchResponse left = test.FindRace();
             test.JoinRace(actions, left, true);
             EXPECT_FALSE(test.EndRace(actions, left, {.position = 1, .left = true}));
             EXPECT_TRUE(test.race.Tell("processMatchEnded", test.Report(left)));
             EXPECT_EQ(actions.Profile().SoftCurrency(), coins) << "the race given up pays nothing";
         }});
}

}  // namespace
}  // namespace velkor
