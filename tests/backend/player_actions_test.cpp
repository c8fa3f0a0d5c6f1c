#include "data/cars/car_item.h"
#include "data/progression/trophy_road_reward_data.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/replies/profile_response.h"
#include "tests/backend/route_test_base.h"

namespace velkor {
namespace {

/// The game's copy of a player beside the backend's stored record, through each action a player takes.
struct PlayerActionsTest : RouteTest {
    /// Changes the game's copy as the game does when the player acts; the backend's reply is given.
    using LocalChange = std::function<void(PrivateProfile& local, const CallResult& reply)>;

    struct Action {
        std::string name;
        std::function<void(PlayerActionsTest&)> before;  ///< sets the player up on the server
        std::string route;
        std::function<Json(const PrivateProfile& local)> body;
        LocalChange local;
    };

    /// The game's copy of the player, as signing in now brings it.
    std::unique_ptr<PrivateProfile> SignIn() {
        return std::make_unique<PrivateProfile>(FromJson<ProfileResponse>(link.Authenticate(Token())).profile,
                                                ConfigDatabase::BuiltIn());
    }

    /// Every field of the record that the game's copy holds, as it writes it, against the stored one.
    void ExpectAgrees(const PrivateProfile& local) {
        const ProfileResponse::PrivateProfile stored = Stored(PublicId()).profile;
        ProfileResponse::PrivateProfile written = stored;
        local.WriteTo(written);
        const Json server = ToJson(stored);
        const Json game = ToJson(written);
        for (const auto& member : server.Members())
            EXPECT_EQ(game.At(member.key).Dump(), member.value.Dump())
                << "the record's " << member.key << " differs";
    }

    void Run(const Action& action) {
        SCOPED_TRACE(action.name);
        if (action.before) action.before(*this);
        const auto local = SignIn();
        const CallResult reply = Call(action.route, action.body(*local));
        ASSERT_EQ(reply.Code(), "ok");
        action.local(*local, reply);
        ExpectAgrees(*local);
    }

    CarItem& Car(PrivateProfile& profile) const { return *profile.FindCar(car); }
    void EmptyTank() {
        Change(
            [&](PrivateProfile& profile) { Car(profile).DecrementService(Car(profile).CurrentService()); });
    }
    void GiveEveryCurrency() {
        for (const auto& currency : catalogue.Currencies()) Give(currency->id, 100000);
    }
    static void Expect(const ActionOutcome& outcome) { EXPECT_TRUE(outcome.Done()) << outcome.refusal->why; }
    /// An action that the billing service reports paid, in its purchase context.
    Action Billed(std::string name, std::string context, std::string sku, LocalChange local) {
        return {std::move(name),
                [context, sku](PlayerActionsTest& test) {
                    ASSERT_EQ(test.Call("shopHandler.setPurchaseContext",
                                        Json::Object({{"purchaseContext", context}, {"productSku", sku}}))
                                  .Code(),
                              "ok");
                },
                "shopHandler.reportBillingPurchase",
                [this, sku](const PrivateProfile&) {
                    return Json::Object({{"PlayerId", PublicId().ToString()},
                                         {"ProductSku", sku},
                                         {"OrderId", UniqueId::Generate().ToString()}});
                },
                std::move(local)};
    }
};

TEST_F(PlayerActionsTest, TheGamesCopyAfterEachActionIsTheStoredRecord) {
    const auto coins = Pack(hard, RewardType::Soft);
    const auto chestPack = Pack(hard, RewardType::Gacha);
    const UniqueId chest = chestPack->config->rewards[0].id;
    const auto lockedCar = catalogue.Cars()[catalogue.Cars().Count() - 1];
    // A look of the starter car that its first level may wear.
    UniqueId look;
    const auto signedIn = SignIn();
    for (const CarCustomization& listed : signedIn->FindCar(car)->customizations) {
        if (!listed.owned && listed.data->config->requiredCarLevel <= 0 && look.IsEmpty())
            look = listed.data->id;
    }
    ASSERT_FALSE(look.IsEmpty());
    const std::string offerSku =
        catalogue.Offers().Get(catalogue.GetBackendConfig().offers.at(0).offer)->BuyInfo().productSku;
    const std::string piggySku = catalogue.GetPiggyBankData().piggyBankConfigs.data.at(0).sku;
    const PiggyBankConfig& piggy = catalogue.GetPiggyBankData().piggyBankConfigs;

    // A stop of the trophy road that fills the tank: the game once left the fuel to the server.
    const auto& stop = *catalogue.TrophyRoadRewards()[size_t{0}];
    TrophyRoadRewardConfig fuelStop = *stop.config;
    fuelStop.rewards.push_back({UniqueId::Empty, 5, RewardType::Fuel});
    catalogue.TrophyRoadRewards()[size_t{0}]->ReceiveData(fuelStop);

    const auto id = [](std::string key, UniqueId value) {
        return [key, value](const PrivateProfile&) { return Json::Object({{key, value.ToString()}}); };
    };
    const std::vector<Action> actions = {
        {"store pack", [](PlayerActionsTest& test) { test.GiveEveryCurrency(); },
         "shopHandler.purchaseNonIAP", id("PackId", coins->id),
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::BuyPack(local, catalogue, coins->id));
         }},
        {"chest pack", nullptr, "shopHandler.purchaseNonIAP", id("PackId", chestPack->id),
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::BuyPack(local, catalogue, chestPack->id));
         }},
        {"chest", nullptr, "chestHandler.openChest", id("chestID", chest),
         [&](PrivateProfile& local, const CallResult& reply) {
             const auto rolled = FromJson<std::vector<RewardData>>(reply.reply->At("Rewards"));
             Expect(ProgressRules::OpenChest(local, chest, rolled));
         }},
        {"car", nullptr, "carHandler.unlockCar", id("CarId", lockedCar->id),
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::UnlockCar(local, lockedCar->id));
         }},
        {"module", nullptr, "carHandler.upgradeCarPart",
         [&](const PrivateProfile&) {
             return Json::Object({{"carID", car.ToString()}, {"carPart", "engine"}});
         },
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::UpgradeCarPart(local, car, CarPartIdentifier::engine));
         }},
        {"car level, which refuels", [](PlayerActionsTest& test) { test.EmptyTank(); },
         "carHandler.upgradeCarPart",
         [&](const PrivateProfile&) {
             return Json::Object({{"carID", car.ToString()}, {"carPart", "master"}});
         },
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::UpgradeCarPart(local, car, CarPartIdentifier::master));
         }},
        {"look", nullptr, "carHandler.purchaseCustomization",
         [&](const PrivateProfile&) {
             return Json::Object({{"carId", car.ToString()}, {"customizationId", look.ToString()}});
         },
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::BuyCustomization(local, car, look));
         }},
        {"refuel", [](PlayerActionsTest& test) { test.EmptyTank(); }, "fuelHandler.purchaseRefill",
         [&](const PrivateProfile& local) {
             return Json::Object(
                 {{"carId", car.ToString()},
                  {"expectedPrice",
                   Json::Object({{hard.ToString(), local.FindCar(car)->CostToFulfillService()}})}});
         },
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::Refuel(local, catalogue, car, local.FindCar(car)->CostToFulfillService(),
                                          now));
         }},
        {"daily deal", nullptr, "shopHandler.buyDailyDeal",
         [&](const PrivateProfile& local) {
             return Json::Object({{"packId", local.dailyDeals.deals.at(0).id.ToString()}});
         },
         [&](PrivateProfile& local, const CallResult&) {
             Expect(PurchaseRules::BuyDailyDeal(local, local.dailyDeals.deals.at(0).id));
         }},
        {"trophy road stop that fills the tank",
         [&](PlayerActionsTest& test) {
             test.EmptyTank();
             test.Change([&](PrivateProfile& profile) {
                 profile.playerTrophies.AddTourTrophies(car, stop.config->trophies);
             });
         },
         "trophyroadHandler.collectReward", id("rewardId", stop.id),
         [&](PrivateProfile& local, const CallResult&) {
             Expect(ProgressRules::CollectTrophyRoadReward(local, stop.id));
         }},
        {"tutorial's first race", nullptr, "ftueHandler.completeStep",
         [](const PrivateProfile&) { return Json::Object({{"stepId", "FirstRaceStep"}}); },
         [&](PrivateProfile& local, const CallResult&) {
             const auto rewards =
                 ProgressRules::TutorialStepRewards(Server().TutorialSteps(), "FirstRaceStep");
             Expect(ProgressRules::PayTutorialStep(local, "FirstRaceStep", rewards.value()));
         }},
        Billed("offer", "Offer", offerSku,
               [&](PrivateProfile& local, const CallResult&) {
                   Expect(PurchaseRules::GrantBilledOffer(local, catalogue, offerSku));
               }),
        Billed("piggy bank", "PiggyBank", piggySku,
               [&](PrivateProfile& local, const CallResult&) {
                   Expect(ProgressRules::ClaimPiggyBank(local, catalogue, piggySku));
               }),
        {"piggy bank missed",
         [&](PlayerActionsTest& test) {
             test.Change([&](PrivateProfile& profile) { profile.piggyBank.AddPoints(1000, piggy); });
         },
         "piggybankHandler.missOut", [](const PrivateProfile&) { return Json::Object(); },
         [&](PrivateProfile& local, const CallResult&) { Expect(ProgressRules::MissOutPiggyBank(local)); }},
    };

    // What the actions need first: the deals and offers of today, the tutorial's entry, a piggy bank.
    ASSERT_EQ(Call("shopHandler.getDailyDeals").Code(), "ok");
    ASSERT_EQ(Call("offerHandler.getOffers").Code(), "ok");
    ASSERT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "IntroStep"}})).Code(), "ok");
    Change([&](PrivateProfile& profile) { profile.piggyBank.AddPoints(1000, piggy); });
    for (const Action& action : actions) Run(action);
}

}  // namespace
}  // namespace velkor
