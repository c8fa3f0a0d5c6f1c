/*
 * Plays one row at a time against the backend in process and holds the game's copy of the player
 * to the stored record. The constructor connects the client and counts requests sent and answered;
 * `Run` sets the row up on the server, signs in, acts, moves the clock on, waits in `Settle` for
 * the two counts to meet, then compares `local` with what is stored. Rows about races call the
 * helpers in order: `StartMatches`, `FindRace`, `JoinRace`, then `EndRace` for the game's side and
 * a report for the race server's.
 */
#include "tests/backend/player_actions/player_actions_test_base.h"

#include "metagame/economy/purchase_rules.h"
#include "metagame/replies/profile_response.h"
#include "protos/charge_match_fee.pb.h"
#include "tests/data/catalogue.h"

namespace velkor {

PlayerActionsTest::PlayerActionsTest() {
    // The shipped tiers of the piggy bank are all sold; the second is claimed free here.
    PiggyBankConfig tiers = catalogue.GetPiggyBankData().piggyBankConfigs;
    // `tiers` is a copy, so the catalogue changes only with the load that follows. Tiers count
    // from zero: index 1 is the second.
    tiers.data.at(1).sku.clear();
    catalogue::LoadWithPiggyBankTiers(tiers);
    EXPECT_TRUE(AwaitInRealTime(client->Connect(std::string(InProcessBackend::Host), backend->Port())));
    IMetagameRequestHandler& handler = providers->Handler();
    requests += handler.OnRequestExecuted.Subscribe([this](const HandlerRequest&) { ++sent; });
    requests += handler.OnRequestSuccess.Subscribe([this](const HandlerRequest&) { ++answered; });
    requests += handler.OnRequestError.Subscribe(
        [this](const HandlerRequest& request, const std::string& message, const std::string& code) {
            // A refusal counts as an answer too, or `Settle` would wait out its 30 seconds for
            // counts that never meet.
            ++answered;
            ADD_FAILURE() << request.route << " was refused: " << code << " " << message;
        });
}

// The body runs before any member is destroyed, so whatever the client raises as it goes still
// finds the counters alive.
PlayerActionsTest::~PlayerActionsTest() {
    client->Destroy();
    race.StopMatches();
}

std::shared_ptr<PlayerActions> PlayerActionsTest::SignIn(const std::function<void()>& meanwhile) {
    // Holding starts before the request is sent, so that what the backend tells of races between
    // its reply and the copy's making is kept until `Take` hands it over below.
    HeldRacePushes told(providers->match);
    const Reply<ProfileResponse> reply = Await(providers->authentication.AuthenticateUser(Token()));
    EXPECT_FALSE(reply.error);
    if (meanwhile) meanwhile();
    // A row that signs in again replaces `local`, so `Run` compares the copy of the last sign-in;
    // earlier actions keep the copy they were made with.
    local = std::make_shared<PrivateProfile>(reply.record.profile, ConfigDatabase::BuiltIn());
    const auto actions = std::make_shared<PlayerActions>(local, providers, ConfigDatabase::BuiltIn());
    actions->TakeRacesUnderWay(reply.record.profile.racesUnderWay, told.Take());
    return actions;
}

void PlayerActionsTest::Settle() {
    EXPECT_TRUE(RunUntilInRealTime([this] { return answered == sent; }, 30.0));
    Step();
}

void PlayerActionsTest::Run(const Action& action) {
    SCOPED_TRACE(action.name);
    if (action.before) action.before(*this);
    const auto actions = SignIn();
    action.act(*this, *actions);
    // The backend hears of it a moment later, by its own clock: a rule that reads the clock shows.
    Pass();
    Settle();
    ExpectRecordAgrees(*local, Stored(PublicId()));
    ExpectListedAsStored();
    // The list is emptied as it is taken, so the next row does not undo this one's changes again.
    // It runs after the comparison, which must still see the row's prices.
    for (const auto& undo : std::exchange(undoAfterRow, {})) undo();
}

void PlayerActionsTest::ExpectListedAsStored() {
    const PlayerSummary stored = MetagameBackend::Summarize(Stored(PublicId()), catalogue);
    std::optional<PlayerSummary> listed;
    Store().ForEachPlayer([&](const PlayerSummary& player) {
        if (player.publicId == stored.publicId) listed = player;
    });
    // Returns from this function alone, so `Run` still undoes the row's changes.
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(std::tie(listed->name, listed->trophies, listed->soft, listed->hard, listed->races),
              std::tie(stored.name, stored.trophies, stored.soft, stored.hard, stored.races))
        << "the operator's list: name, trophies, soft, hard, races";
}

void PlayerActionsTest::Reprice(const std::shared_ptr<OfferData>& offer, const OfferConfig& config) {
    // The catalogue outlives the row, so a price left in place would reach the rows after it. The
    // config is copied here, before `ReceiveData` overwrites it.
    undoAfterRow.push_back([offer, shipped = *offer->config] { offer->ReceiveData(shipped); });
    offer->ReceiveData(config);
}

void PlayerActionsTest::GiveOffer(PlayerLedger player, const OfferData& offer, DateTime given,
                                  const std::vector<RewardData>& rewards) {
    // Keeps one entry at most for each offer, even where the player already holds today's.
    std::erase_if(player.record.offers, [&](const PlayerOffer& held) { return held.offerId == offer.id; });
    player.record.offers.push_back({offer.id, given, rewards});
}

void PlayerActionsTest::DriveAnotherCar(UniqueId other) {
    const auto last = catalogue.Cars()[catalogue.Cars().Count() - 1];
    // The last car, or the one before it if the last is `other`: of cars A, B and C, `other` being
    // C gives B, and being A gives C.
    const UniqueId another =
        last->id != other ? last->id : catalogue.Cars()[catalogue.Cars().Count() - 2]->id;
    Change([&](PlayerLedger player) {
        player.ApplyReward(CarReward{another});
        Expect(PurchaseRules::EquipCar(player, another));
    });
}

void PlayerActionsTest::StartMatches() {
    ChangeCar(Server().FindPlayer(PublicId())->record.profile.activeCarId,
              [](CarItem& item) { item.FulfillService(); });
    // The tank is filled on each call, but matchmaking is started once and then kept for later
    // rows.
    if (race.matches) return;
    race.StartMatches(Server());
    EXPECT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));
}

void PlayerActionsTest::StartMatchesShortOfFull() {
    StartMatches();
    // Has to follow `StartMatches`, which fills the tank and would hide the missing step.
    ChangeCar(Server().FindPlayer(PublicId())->record.profile.activeCarId,
              [](CarItem& item) { item.DecrementService(1); });
}

// The parameter hides the fixture's `race`. It is held by reference, so the caller's variable must
// outlive the subscription.
Subscription PlayerActionsTest::HearCalledOff(std::optional<UniqueId>& race) {
    return providers->match.OnCalledOff().Subscribe(
        [&race](const MatchProvider::CalledOff& calledOff) { race = calledOff.matchId; });
}

void PlayerActionsTest::ReplaceRaceServer() {
    race.Replace();
    EXPECT_TRUE(RunUntilInRealTime([&] { return race.Known(); }));
}

MatchResponse PlayerActionsTest::FindRace() {
    std::optional<MatchResponse> found;
    EXPECT_FALSE(Await(
        providers->match.FindMatch(GameMode::Versus, [&](const MatchResponse& match) { found = match; })));
    // The reply to the search and the match itself arrive separately, so the match has its own
    // wait. If none comes, the row fails and goes on with an empty response instead of throwing.
    EXPECT_TRUE(RunUntilInRealTime([&] { return found.has_value(); }, 30.0));
    EXPECT_EQ(found.value_or(MatchResponse{}).code, MatchResponse::Found);
    return found.value_or(MatchResponse{});
}

UniqueId PlayerActionsTest::MatchCar(const MatchResponse& found) const {
    const auto own = std::ranges::find(found.matchProfiles, PublicId(), &MatchProfile::publicId);
    EXPECT_NE(own, found.matchProfiles.end());
    return own == found.matchProfiles.end() ? UniqueId{} : own->selectedDeck.car.id;
}

UniqueId PlayerActionsTest::JoinRace(PlayerActions& actions, const MatchResponse& found, bool gridFull) {
    const UniqueId carId = MatchCar(found);
    const float full = actions.Profile().FindCar(carId)->CurrentService();
    actions.ChargeRaceFee(UniqueId::Parse(found.matchId), carId, *catalogue.Tours()[found.tourId]);
    // With a fee of nothing, both sides would agree whether or not either had charged it.
    EXPECT_LT(actions.Profile().FindCar(carId)->CurrentService(), full) << "a fee to agree on";
    // The game pays first and the race server charges 5 s later, so the two sides take the same
    // fee at different times.
    Pass();
    if (gridFull) FillGrid(found);
    return UniqueId::Parse(found.matchId);
}

void PlayerActionsTest::FillGrid(const MatchResponse& found) {
    protos::ChargeMatchFeeRequest fee;
    fee.set_tourid(found.tourId.ToString());
    fee.set_matchid(found.matchId);
    fee.add_players()->set_publicid(PublicId().ToString());
    EXPECT_TRUE(race.Tell("chargeTourMatchmakingFee", fee));
    EXPECT_FALSE(Stored(PublicId()).matchFees.contains(found.matchId)) << "the fee is taken, and due no more";
}

std::optional<RaceSettlement> PlayerActionsTest::EndRace(PlayerActions& actions, const MatchResponse& found,
                                                         RaceOutcome::Racer own, bool aborted) const {
    constexpr ClientId Seat = 3;
    // The racer and the settlement carry the same client id, which marks `own` as the player among
    // the racers.
    own.clientId = Seat;
    RaceOutcome outcome{.aborted = aborted, .racers = {own}};
    return actions.SettleRace(outcome, Seat,
                              {.matchId = UniqueId::Parse(found.matchId),
                               .tourId = found.tourId,
                               .trackId = found.trackId,
                               .carId = MatchCar(found)});
}

bool PlayerActionsTest::ReportUnfinished(const MatchResponse& found, bool came) {
    protos::EndMatchRequest report;
    report.set_matchid(found.matchId);
    report.set_tourid(found.tourId.ToString());
    report.set_trackid(found.trackId.ToString());
    protos::MatchEndProfile& own = *report.add_players();
    // When the player never came, the seat goes to a bot with a fresh id, so the player's own id
    // is nowhere in the report.
    own.set_playerid(came ? PublicId().ToString() : UniqueId::Generate().ToString());
    own.set_isbot(!came);
    own.set_position(1);
    return race.Tell("processMatchEnded", report);
}

protos::EndMatchRequest PlayerActionsTest::Report(const MatchResponse& found, std::vector<float> laps) const {
    protos::EndMatchRequest report;
    report.set_matchid(found.matchId);
    report.set_tourid(found.tourId.ToString());
    report.set_trackid(found.trackId.ToString());
    protos::MatchEndProfile& own = *report.add_players();
    own.set_playerid(PublicId().ToString());
    // An empty `laps` adds none, and an infinite lap is passed on as it is. The position is left
    // unset for the caller to fill in.
    for (const float lap : laps) own.add_laptimes(lap);
    own.set_maxspeed(TopSpeed);
    return report;
}

}  // namespace velkor
