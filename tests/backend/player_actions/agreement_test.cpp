#include <array>
#include <limits>
#include <random>
#include <set>
#include <string_view>

#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "tests/backend/player_actions/player_actions_test_base.h"

namespace velkor {
namespace {

/// Every action that a player takes, a row each: the row sets the player up on the server, the game takes the
/// action on the copy that signing in brings, and the copy is then the stored record, field by field. Each
/// row finds the player as the set-up below the table leaves them and sets up the rest itself, so that the
/// rows hold in any order. A new row goes into the group of its subject; a kind of row that several share is
/// declared in the fixture's header.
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
        // Bought with what the player holds: the store's packs, cars, modules and looks, fuel, the deals of
        // the day
        // and offers.
        {"store pack", [](PlayerActionsTest& test) { test.GiveEveryCurrency(); },
         [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Buy(*coins)); }},
        {"chest pack", nullptr,
         [&](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.Buy(*chestPack)); }},
        {"chest",
         [&](PlayerActionsTest& test) {
             test.Change([&](PlayerLedger player) { Expect(PurchaseRules::BuyPack(player, chestPack->id)); });
         },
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
        {"look worn",
         [&](PlayerActionsTest& test) {
             test.Change([&](PlayerLedger player) {
                 Expect(PurchaseRules::BuyCustomization(player, car, lookData->id));
             });
         },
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
        BoughtOffer("offer bought with coins", 1, soft, 300),
        BoughtOffer("offer bought with gems beside one whose time is up", 2, hard, 40, offer),
        BoughtOffer("offer bought in its last second", 1, soft, 300, nullptr, 1),
        // Paid for through billing, whose word reaches the backend on its own.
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
                    GiveOffer(player, *laterOffer, test.now, laterOffer->config->rewards);
                });
            }),
        // Paid for in its last second: billing's word reaches the backend after the offer's end, and the game
        // hears of the purchase later still.
        Billed(
            "offer billed in its last second", Kind::Offer, offer->BuyInfo().productSku,
            [&](const PrivateProfile&) { return offer; },
            [&](PlayerActionsTest& test) {
                test.Change([&](PlayerLedger player) {
                    GiveOffer(player, *offer, test.now.AddSeconds(1 - offer->config->duration),
                              offer->config->rewards);
                });
            }),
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
                    GiveOffer(player, *offer, test.now, offer->config->rewards);
                });
            },
            Reconnect::BeforeClaim),
        // Rewards that the trophy road, the tutorial and the piggy bank give.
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
        {"piggy bank's free tier",
         [&](PlayerActionsTest& test) {
             // The first tier sold, which opens the second.
             test.Change([&](PlayerLedger player) {
                 Expect(PurchaseRules::GrantBilled(player, piggy.data.at(0).sku, test.now));
                 PiggyBank(player.record.piggyBank).AddPoints(1000, piggy);
             });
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
        // The player's profile and garage.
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
        {"car equipped",
         [&](PlayerActionsTest& test) {
             test.Change([&](PlayerLedger player) { player.ApplyReward(CarReward{lockedCar->id}); });
         },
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
        // The laps that the player drove before they left are theirs, yet the race pays a leaver nothing.
        RaceGivenUp("race given up in the lead after two laps driven", {38.5f, 37.25f}),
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
    };

    // What every row finds first: the deals and offers of today, the tutorial's entry, a piggy bank with
    // points in it, and plenty of every currency. Each row sets up the rest itself, so that rows run in any
    // order: in the order written, or shuffled by the seed of `--gtest_shuffle`, which the run prints.
    ASSERT_EQ(Call("shopHandler.getDailyDeals").Code(), "ok");
    ASSERT_EQ(Call("offerHandler.getOffers").Code(), "ok");
    ASSERT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "IntroStep"}})).Code(), "ok");
    Change([&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
    GiveEveryCurrency();
    const ProfileRecord first = Server().FindPlayer(PublicId())->record.profile;
    std::vector<const Action*> order;
    std::set<std::string_view> names;
    for (const Action& action : actions) {
        EXPECT_TRUE(names.insert(action.name).second) << "two rows are named " << action.name;
        order.push_back(&action);
    }
    if (GTEST_FLAG_GET(shuffle))
        std::ranges::shuffle(order, std::mt19937(testing::UnitTest::GetInstance()->random_seed()));
    for (const Action* action : order) {
        Change([&](PlayerLedger player) { player.record = first; });
        Run(*action);
    }
}

}  // namespace
}  // namespace velkor
