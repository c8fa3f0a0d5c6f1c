/*
 * Checks the providers against a loopback server, first as a table and then for matches. AllRoutes
 * pairs each provider call with the route, body and reply expected of it, and one test runs
 * through the table, letting every call succeed once and fail once. The other tests send pushes to
 * see which ones a match search hears, what ends it, and when a race that was called off gives its
 * fee back. Sample fills the ids into the JSON texts, and Push waits until its messages have been
 * handled, so assertions can follow it directly.
 */
#include "data/race/tour_data.h"
#include "engine/core/text.h"
#include "metagame/providers/providers.h"
#include "tests/metagame/loopback_metagame.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

// The two ids differ, so a provider that swaps two arguments sends a body that does not match.
constexpr UniqueId A("aaaaaaaa-0000-4000-8000-000000000001");
constexpr UniqueId B("bbbbbbbb-0000-4000-8000-000000000002");

/// Reads JSON in which @A and @B stand for the two ids, and @T for a date.
Json Sample(std::string text) {
    // Each value is put in with its quotes, so a mark is written without them and can also serve
    // as a key: {@A:12} becomes an object whose one key is the first id. The replacement is plain
    // text and would also change a mark inside a string.
    for (const auto& [mark, value] :
         {std::pair{"@A", ToJson(A)}, {"@B", ToJson(B)}, {"@T", ToJson(DateTime(2031, 2, 3, 4))}})
        text = Text::Replace(text, mark, value.Dump());
    return Json::Parse(text);
}

/// Every value that was sent is in the record, under the same key.
void ExpectKept(const Json& sent, const Json& record, const std::string& path = "") {
    // The comparison goes one way: fields that the record has beyond those sent are ignored, so a
    // sample need not list them all. Arrays must match in length; if they do not, they fall to the
    // last branch and are reported whole.
    if (sent.IsObject()) {
        for (const auto& [key, value] : sent.Members()) ExpectKept(value, record[key], path + "/" + key);
    } else if (sent.IsArray() && sent.Size() == record.Size()) {
        for (size_t i = 0; i < sent.Size(); ++i) ExpectKept(sent.At(i), record.At(i), path);
    } else {
        EXPECT_TRUE(sent == record) << path << ": sent " << sent.Dump() << ", read " << record.Dump();
    }
}

Task<Reply<Json>> Outcome(Task<RequestError> task) {
    // A call that yields only an error has no record to give. The table's default reply of {} has
    // no members, so there is nothing to compare for it.
    co_return {co_await task};
}

template <class T>
Task<Reply<Json>> Outcome(Task<Reply<T>> task) {
    // The record was parsed into its type and is written back as JSON here, so a field that the
    // type does not read, or writes under another key, is missing from the result.
    const Reply<T> reply = co_await task;
    co_return {reply.error, ToJson(reply.record)};
}

// The lane decides what the test expects of a failure: one in the queue aborts it, and one beside
// it must not.
enum Lane { Queued, OffQueue };

// The constructor is a template because the calls return tasks of different types; Outcome brings
// them to one type, so that they fit a single table.
struct Route {
    template <class Call>
    Route(const std::string& name, Lane lane, Call call, std::string body, std::string reply = "{}")
        : name(name.empty() ? "" : "metagame." + name),
          lane(lane),
          call([call] { return Outcome(call()); }),
          body(Sample(body)),
          reply(Sample(reply)) {}

    std::string name;
    Lane lane;
    // Each use sends a new request, which lets the test run the same route twice, once to succeed
    // and once to fail.
    std::function<Task<Reply<Json>>()> call;
    Json body;
    Json reply;
};

// Takes bare members without the braces around them and puts the code and message in front, so the
// text passed in must not be empty or the comma would be left hanging.
std::string Ok(const std::string& members) {
    return R"({"Code":"200","Msg":"fine",)" + members + "}";
}

// The calls refer to the providers passed in, so the table must not outlive them. Buying a daily
// deal is listed twice: with a price it sends the currency and amount, and without one it must
// still send an empty object and not leave the field out.
std::vector<Route> AllRoutes(Providers& p) {
    const std::string reward = R"({"id":@A,"amount":7,"type":"Blueprint"})";
    const std::string offers = R"("Offers":[{"OfferId":@A,"StartsAt":@T,"Rewards":[)" + reward + "]}]";
    const std::string deals = R"({"RefreshAt":@T,"Deals":[{"BuyInfoCurrency":[{"id":@B,"amount":9}],
        "AvailableAmount":2,"Id":@A,"Rewards":)" +
                              reward + "}]}";
    // These members have no braces of their own, because they are put both into the player's own
    // profile and into the public one. Both are thereby checked for the same fields.
    const std::string shownToAll = R"("PublicId":@B,"FlagId":@A,"ProfileImageId":@B,
        "Cars":[{"carID":@A,"isNew":true,"parts":{"master":2,"gearbox":1},"service":{"FulfillsAt":@T},
                 "activePattern":@A,"activeDecal":@B,"activePaint":@A}],
        "PlayerTrophies":{"MaxTrophies":90,
                          "TrophiesPerCar":{@A:{"MaxTrophies":80,"CurrentTrophies":70,"CurrentTour":@B}}},
        "Stats":{"WinStreak":{"current":1,"max":4},"BestLap":61,
                 "CarsStats":{@A:{"RacePosCount":[3,1],"MaxSpeed":50.5}}},
        "RecentMatches":[{"MatchID":@A,"TrackID":@B,"PlayerID":@A,"Trophies":-5,"LapTimesSeconds":[30.5],
                          "Deck":{"Id":@B},"Position":6}])";
    const std::string profile = R"("Profile":{"Name":"Mira","AccessToken":@A,
        "RacesUnderWay":[{"MatchID":@B,"CarID":@A,"FeeTaken":true}],"BestTimes":{@B:31.25},
        "Wallet":{"Currencies":{@A:12}},"Customizations":[{"customizationID":@B,"carID":@A,"type":"Decal"}],
        "Metadata":{"ReceivedChests":3},"ActiveCarId":@A,"CollectedTrophyRoadRewards":[@A],"PendingChests":[@B],
        "FTUE":{"CompletedSteps":["IntroStep"]},"LastOrderCreatedAt":@T,
        "PiggyBank":{"FillPoints":40,"Tier":1,"ScheduledResetDate":@T},"DailyDeals":)" +
                                deals + "," + offers + "," + shownToAll + "}";
    const std::string rewards = Ok(R"("Rewards":[)" + reward + "]");
    // The amounts all differ, so a value read into the wrong reward shows up. The chest calls
    // below share this one reply.
    const std::string slot = Ok(R"("reward":{"currency":{"currencies":[{"id":@A,"amount":5}]},
        "questChestPoints":{"amount":1},"nameChange":{"amount":2},"xp":{"amount":3},"loadout":{"slot":4},
        "cards":[{"quantity":6,"itemId":@B}],"chests":[{"id":@A}],"dailyChestUnlockPointsReward":{"amount":8}})");
    // Leaderboards and rankings share this frame, and each passes the extra fields that its
    // members carry. The same member is given in the list and as the requestor, so both places are
    // read.
    const auto ranks = [](const std::string& more) {
        const std::string member =
            R"({"Name":"Mira","IsRequestor":true,"Position":2,"Flag":@A,)" + more + "}";
        return R"({"Members":[)" + member + R"(],"Requestor":)" + member + "}";
    };
    // This is a local variable, so the route that uses it copies it into its call; a reference
    // would be left dangling once the table is returned.
    UpgradeLevel upgrade;
    upgrade.id = A;
    upgrade.carId = B;
    using enum CarPartIdentifier;

    // clang-format off
    return {
        {"playerHandler.authenticate", OffQueue, [&] { return p.authentication.AuthenticateUser(A); },
         R"({"PlayerID":@A})", Ok(profile)},
        {"metagameHandler.metagameHashes", OffQueue, [&] { return p.authentication.GetConfigHashes({"cars"}); },
         R"({"Files":["cars"]})", R"({"Hashes":{"cars":"f00d"}})"},

        {"playerHandler.equipCar", Queued, [&] { return p.profile.EquipCar(A); }, R"({"carId":@A})"},
        {"playerHandler.publicProfile", Queued, [&] { return p.profile.PublicProfile(B); },
         R"({"publicId":@B})", Ok(R"("Profile":{"PlayerName":"Mira",)" + shownToAll + "}")},
        {"playerHandler.getFreeCoins", Queued, [&] { return p.profile.GetFreeCoins(); }, "{}"},
        {"playerHandler.changeName", OffQueue, [&] { return p.profile.ChangeNameAndFlag("Zoë", A, B); },
         R"({"Name":"Zoë","FlagID":@A,"ProfileImageId":@B})"},
        {"trophyroadHandler.collectReward", Queued, [&] { return p.profile.CollectTrophyRoadReward(A); },
         R"({"rewardId":@A})"},
        {"playerHandler.recoverAccount", Queued, [&] { return p.profile.RecoverProgress("K7"); },
         R"({"RecoverID":"K7"})", R"({"AccessToken":@A})"},
        {"chestHandler.openChest", Queued, [&] { return p.profile.OpenChest(A); }, R"({"chestID":@A})", rewards},

        {"shopHandler.purchaseNonIAP", Queued, [&] { return p.store.BuyPack(A); }, R"({"PackId":@A})"},
        {"carHandler.unlockCar", Queued, [&] { return p.store.UnlockCar(A); }, R"({"CarId":@A})"},
        {"carHandler.upgradeCarPart", Queued, [&] { return p.store.UpgradeCarPart(A, intake); },
         R"({"carID":@A,"carPart":"intake"})"},
        {"fuelHandler.purchaseRefill", Queued, [&] { return p.store.BuyServiceRefill(A, {B, 12}); },
         R"({"carId":@A,"expectedPrice":{@B:12}})"},
        {"shopHandler.buyDailyDeal", Queued, [&] { return p.store.BuyDailyDeal(A, GenericCurrency{B, 9}); },
         R"({"packId":@A,"expectedPrice":{@B:9}})"},
        {"shopHandler.buyDailyDeal", Queued, [&] { return p.store.BuyDailyDeal(A, std::nullopt); },
         R"({"packId":@A,"expectedPrice":{}})"},
        {"shopHandler.getDailyDeals", OffQueue, [&] { return p.store.GetDailyDeals(); }, "{}",
         Ok(R"("Deals":)" + deals)},
        {"carHandler.purchaseCustomization", Queued, [&] { return p.store.PurchaseCustomization(A, B); },
         R"({"carId":@B,"customizationId":@A})"},
        {"carHandler.equipCustomization", Queued,
         [&] { return p.store.EquipCustomization(A, B, CustomizationType::Paint); },
         R"({"carId":@B,"customizationId":@A,"customizationType":"Paint"})"},
        {"shopHandler.setPurchaseContext", Queued,
         [&] { return p.store.SetPurchaseContext(StoreProvider::PurchaseContext::PiggyBank, "pig"); },
         R"({"purchaseContext":"PiggyBank","productSku":"pig"})"},
        {"itemHandler.buyCarUpgrade", Queued, [&p, upgrade] { return p.store.BuyCarUpgrade(upgrade, brake); },
         R"({"UpgradeId":@A,"ItemId":@B,"PartName":"brake"})"},

        {"matchmakingHandler.findMatch", Queued, [&] { return p.match.FindMatch(GameMode::TimeTrial, nullptr); },
         R"({"Mode":"TimeTrial"})"},
        {"matchmakingHandler.cancel", Queued, [&] { return p.match.CancelFindMatch(); }, "{}"},

        {"rankingHandler.getLeaderboard", OffQueue, [&] { return p.ranking.GetLeaderboards("Cars", "Region", A, B); },
         R"({"Scope":"Region","LeaderboardType":"Cars","CarID":@A,"TrackID":@B})",
         Ok(R"("RankingInfo":)" + ranks(R"("Trophies":9,"PositionPercentage":0.5,"ProfileImage":@B,"Power":310,
                                           "Car":@A,"Time":44.5,"PublicId":@B)"))},
        {"rankingHandler.getTimeRankings", OffQueue, [&] { return p.ranking.GetTimeRankings(); }, "{}",
         Ok(R"("Rankings":{@B:)" + ranks(R"("Car":@B,"CarLevel":3,"Time":44.5)") + "}")},
        {"rankingHandler.getTrophyRankings", OffQueue, [&] { return p.ranking.GetTrophyRankings(); }, "{}",
         Ok(R"("Ranking":)" + ranks(R"("Trophies":9)"))},
        {"rankingHandler.postTime", Queued, [&] { return p.ranking.PostTime(A, B, 44.5f); },
         R"({"TrackID":@A,"CarID":@B,"Time":44.5})"},

        {"offerHandler.getOffers", OffQueue, [&] { return p.offer.GetOffers(); }, "{}", Ok(offers)},
        {"piggybankHandler.purchaseFreeTier", Queued, [&] { return p.piggyBank.PurchaseFreeTier(); }, "{}"},
        {"piggybankHandler.missOut", Queued, [&] { return p.piggyBank.MissOut(); }, "{}"},
        {"ftueHandler.completeStep", Queued, [&] { return p.ftue.CompleteStep("IntroStep"); },
         R"({"stepId":"IntroStep"})"},

        {"chestHandler.startUnlocking", Queued, [&] { return p.chest.StartUnlockingChestSlot(2); }, R"({"Slot":2})"},
        {"chestHandler.openEarly", Queued, [&] { return p.chest.UnlockChestSlot(2, 30); },
         R"({"Slot":2,"Gems":30})", slot},
        {"chestHandler.open", Queued, [&] { return p.chest.OpenChestSlot(1); }, R"({"Slot":1})", slot},
        {"chestHandler.openPending", Queued, [&] { return p.chest.OpenPendingChest({A}); },
         R"({"ChestId":@A})", slot},
        {"chestHandler.openDaily", Queued, [&] { return p.chest.OpenDailyChest(); }, "{}", slot},
        {"chestHandler.openFree", Queued, [&] { return p.chest.OpenFreeChest(); }, "{}", slot},

        {"cheatsHandler.simulateMatch", Queued, [&] { return p.cheats.SimulateMatch(1, 2, 3); },
         R"({"Position":1,"Tour":2,"Power":3})"},
        {"cheatsHandler.getCurrency", Queued, [&] { return p.cheats.GetCurrency(CurrencyType::UpgradeKit); },
         R"({"CurrencyType":"UpgradeKit"})"},
        {"cheatsHandler.getItems", Queued, [&] { return p.cheats.GetItems(); }, "{}"},
        {"cheatsHandler.refillActiveCar", Queued, [&] { return p.cheats.RefillActiveCar(); }, "{}"},
        {"cheatsHandler.getMatchRewards", Queued, [&] { return p.cheats.GetMatchRewards(A, 1, 5); },
         R"({"Position":1,"TourId":@A,"NumberOfMatches":5})", rewards},
        {"cheatsHandler.upgradePart", Queued, [&] { return p.cheats.UpgradePart(engine); }, R"({"Part":"engine"})"},
        {"cheatsHandler.upgradeAllParts", Queued, [&] { return p.cheats.UpgradeAllParts(); }, "{}"},
        {"cheatsHandler.goToTour", Queued, [&] { return p.cheats.GoToTour(A); }, R"({"TourId":@A})"},
        {"cheatsHandler.setDailyDealsRefreshTo2Min", Queued, [&] { return p.cheats.SetDailyDealsRefreshTo2Min(); },
         "{}"},
    };
    // clang-format on
}

struct Routes : LoopbackMetagameTest {
    void SetUp() override { ASSERT_TRUE(Connect()); }

    /// The pushes have been handled by the time that the reply behind them has.
    void Push(const std::vector<std::string>& bodies) {
        // Messages arrive in the order sent, so a marker's answer behind the pushes shows that
        // they have come through. The marker goes straight to the client and not through the
        // queue, where a waiting request could hold it up. No other request may be unread at this
        // point, or the answer would go to that one.
        for (const std::string& body : bodies) server.Push(session, "metagame.matchFoundPush", body);
        const auto marker = client->Request("marker", Json::Object());
        server.Reply(NextRequest(), "");
        AwaitInRealTime(marker);
    }

    // Answers the request at once, so the search is open and waiting for pushes when this returns.
    // What it hears is added to the one list, which goes on growing over several searches in a
    // test.
    void Search() {
        providers.match.FindMatch(GameMode::Versus,
                                  [this](const MatchResponse& push) { heard.push_back(push); });
        server.Reply(NextRequest(), "");
    }

    // A found match with one opponent's deck that names only the car and one part level. Whatever
    // else a test reads from that deck must have been filled in on this side.
    static std::string Found(UniqueId car) {
        return Sample(R"({"Code":"200","Host":"h","Port":7,"MatchID":"m","TourID":@A,"TrackId":@B,
            "MatchProfiles":[{"SelectedDeck":{"Car":{"Metadata":{"PartLevels":{"master":1}},"Id":)" +
                      ToJson(car).Dump() + "}}}]}")
            .Dump();
    }

    // The base class is built first, so its client can be used here, although SetUp connects it
    // only later.
    Providers providers{client, ConfigDatabase::BuiltIn()};
    std::vector<MatchResponse> heard;
};

TEST_F(Routes, EachSendsItsBodyReadsItsReplyAndAbortsOnlyIfQueued) {
    int aborts = 0;
    // The count lasts as long as this subscription, so it has to stay in scope for the whole loop.
    const Subscription counting =
        providers.Handler().AbortCallback.Subscribe([&](auto&, auto&) { ++aborts; });
    for (const Route& route : AllRoutes(providers)) {
        SCOPED_TRACE(route.name);
        const auto succeeding = route.call();
        const Request request = NextRequest();
        EXPECT_EQ(request.route, route.name);
        // Both sides are compared as parsed JSON, so the order of keys and the spacing do not
        // matter.
        EXPECT_TRUE(Json::Parse(request.body) == route.body) << request.body;
        server.Reply(request, route.reply.Dump());
        EXPECT_FALSE(AwaitInRealTime(succeeding).error);
        ExpectKept(route.reply, succeeding.Result().record);

        const auto failing = route.call();
        server.Fail(NextRequest(), {"403", "No"});
        EXPECT_EQ(AwaitInRealTime(failing).error.value().ToString(), "403 No");
        // Covers both calls of the route: a queued one must have aborted exactly once, for its
        // failure, and the others not at all. The exchange sets the count back to 0 for the next
        // route.
        EXPECT_EQ(std::exchange(aborts, 0), route.lane == Queued);
    }

    // A name overtakes a busy queue.
    const auto busy = providers.profile.GetFreeCoins();
    const auto named = providers.profile.ChangeNameAndFlag("Zoë", A, B);
    // This takes the request for coins and leaves it unanswered, so the queue stays busy while the
    // name is sent.
    NextRequest();
    const Request request = NextRequest();
    EXPECT_EQ(request.route, "metagame.playerHandler.changeName");
    EXPECT_TRUE(Json::Parse(request.body) == Sample(R"({"Name":"Zoë","FlagID":@A,"ProfileImageId":@B})"));
}

TEST_F(Routes, ASearchHearsPushesUntilOneEndsIt) {
    // The id has to be of a car that the config knows; the made-up id further down stands for one
    // that it does not.
    const UniqueId car = OfflineProfileReply().profile.activeCarId;
    Search();
    // Four pushes, two heard: the 300 is passed on and the search continues, the garbage is
    // dropped, the first match found is passed on and ends the search, and the second comes too
    // late.
    Push({R"({"Code":"300"})", "garbage", Found(car), Found(car)});
    ASSERT_EQ(heard.size(), 2u);
    ExpectKept(Json::Parse(Found(car)), ToJson(heard[1]));
    // The push named neither abilities nor power, so both were worked out from the car and its
    // part levels.
    EXPECT_EQ(heard[1].matchProfiles.at(0).selectedDeck.abilities.size(), 3u);
    EXPECT_GT(heard[1].matchProfiles.at(0).selectedDeck.power, 0);

    Search();
    // A match with an unknown car reaches the search as a 400 and ends it, so the good match
    // behind it is not heard and the total is 3, not 4.
    Push({Found(A), Found(car)});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].code, "400");
}

TEST_F(Routes, ARaceCalledOffIsToldApartAndEndsNoSearch) {
    std::vector<std::pair<UniqueId, bool>> calledOff;
    const Subscription hearing = providers.match.OnCalledOff().Subscribe(
        [&](const MatchProvider::CalledOff& race) { calledOff.emplace_back(race.matchId, race.feeBack); });
    // No search is running yet, and the subscriber must hear of the race all the same. The push
    // says nothing about the fee, which reads as not given back.
    Push({Sample(R"({"Code":"400","Msg":"Gone","MatchID":@B})").Dump()});
    Search();
    // The match id makes the difference: the first 400 has one and goes to the subscriber, the
    // last has none and goes to the search as its failure. The 300 between them shows that the
    // search was still open.
    Push({Sample(R"({"Code":"400","Msg":"Gone","MatchID":@A,"FeeGivenBack":true})").Dump(),
          R"({"Code":"300"})", R"({"Code":"400","Msg":"No race server took the race"})"});
    EXPECT_THAT(calledOff, testing::ElementsAre(std::pair(B, false), std::pair(A, true)));
    ASSERT_EQ(heard.size(), 2u) << "the search goes on past a race called off";
    EXPECT_EQ(heard[1].msg, "No race server took the race");
}

TEST_F(Routes, AFeeComesBackOnlyForARaceThatMayStillBeCalledOff) {
    const auto profile = MakeProfile();
    // The pointer refers to the fixture's providers without owning them, so nothing is deleted
    // when the actions go. The providers therefore have to outlive them.
    const auto actions = std::make_shared<PlayerActions>(
        profile, std::shared_ptr<Providers>(std::shared_ptr<void>(), &providers), ConfigDatabase::BuiltIn());
    const TourData& tour = *ConfigDatabase::BuiltIn()->Tours()[size_t{0}];
    const auto callOff = [&](UniqueId race) {
        // The push does not say that the fee was given back, so any change to the record is made
        // on this side.
        Push({R"({"Code":"400","Msg":"Gone","MatchID":)" + ToJson(race).Dump() + "}"});
    };
    // More races left or lost than the backend keeps of a player's races under way, and one that ended.
    std::vector<UniqueId> races;
    for (int race = 0; race < 5; ++race) {
        races.push_back(UniqueId::Generate());
        actions->ChargeRaceFee(races.back(), profile->activeCarId, tour);
    }
    // Ends the race only after all five were charged, so the first one had already been pushed out
    // by newer ones, while this one is closed by its end.
    actions->RaceEnded(races[1]);
    const std::string charged = ToJsonText(profile->Record());
    // The race is still remembered as paid, so charging it again must leave the record as it was,
    // down to its JSON text.
    actions->ChargeRaceFee(races[4], profile->activeCarId, tour);
    EXPECT_EQ(ToJsonText(profile->Record()), charged) << "a race is paid for once";
    callOff(races[0]);
    callOff(races[1]);
    EXPECT_EQ(ToJsonText(profile->Record()), charged) << "the oldest is forgotten, the ended one is paid";
    // This race is neither the oldest nor ended, so its fee can still come back. Giving it back
    // also forgets the race, which is why the same push changes nothing the second time.
    callOff(races[2]);
    EXPECT_NE(ToJsonText(profile->Record()), charged) << "its fee is back";
    const std::string givenBack = ToJsonText(profile->Record());
    callOff(races[2]);
    EXPECT_EQ(ToJsonText(profile->Record()), givenBack) << "once";
}

TEST_F(Routes, OnlyACancelThatSucceedsEndsTheSearch) {
    Search();
    providers.match.CancelFindMatch();
    // The server refuses the cancel, so the search must stay open and hear the next push.
    server.Fail(NextRequest(), {"409", "Too late"});
    Push({R"({"Code":"300"})"});
    providers.match.CancelFindMatch();
    // This cancel succeeds, so the push after it is not heard: one entry in all, from between the
    // two cancels.
    server.Reply(NextRequest(), "");
    Push({R"({"Code":"300"})"});
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace velkor
