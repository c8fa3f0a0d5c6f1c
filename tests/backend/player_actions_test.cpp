#include "metagame/economy/player_actions.h"

#include <array>

#include "data/cars/car_item.h"
#include "data/progression/trophy_road_reward_data.h"
#include "engine/io/json_mapping.h"
#include "metagame/client/mirabo_metagame_client.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "tests/backend/route_test_base.h"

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
        EXPECT_TRUE(AwaitInRealTime(client->Connect(std::string(InProcessBackend::Host), backend->Port())));
        IMetagameRequestHandler& handler = *providers->handler;
        requests += handler.OnRequestExecuted.Subscribe([this](const HandlerRequest&) { ++sent; });
        requests += handler.OnRequestSuccess.Subscribe([this](const HandlerRequest&) { ++answered; });
        requests += handler.OnRequestError.Subscribe(
            [this](const HandlerRequest& request, const std::string& message, const std::string& code) {
                ++answered;
                ADD_FAILURE() << request.route << " was refused: " << code << " " << message;
            });
    }
    ~PlayerActionsTest() override { client->Destroy(); }

    /// The game's copy of the player as signing in now brings it, and the actions on it.
    std::shared_ptr<PlayerActions> SignIn() {
        const Reply<ProfileResponse> reply = Await(providers->authentication.AuthenticateUser(Token()));
        EXPECT_FALSE(reply.error);
        local = std::make_shared<PrivateProfile>(reply.record.profile, ConfigDatabase::BuiltIn());
        return std::make_shared<PlayerActions>(local, providers, ConfigDatabase::BuiltIn());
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
        Settle();
        ExpectRecordAgrees(*local, Stored(PublicId()));
    }

    void EmptyTank() {
        ChangeCar(car, [](CarItem& item) { item.DecrementService(item.CurrentService()); });
    }
    void GiveEveryCurrency() {
        for (const auto& currency : catalogue.Currencies()) Give(currency->id, 100000);
    }
    static void Expect(const ActionOutcome& outcome) { EXPECT_TRUE(outcome.Done()) << outcome.refusal->why; }

    /// What the billing service does once it is paid for `sku`, and then the game, as its order is claimed.
    Action Billed(std::string name, Kind kind, std::string sku,
                  std::function<std::shared_ptr<const IBuyable>(const PrivateProfile&)> article) {
        return {std::move(name), nullptr,
                [kind, sku, article](PlayerActionsTest& test, PlayerActions& actions) {
                    Providers& providers = *test.providers;
                    EXPECT_FALSE(test.Await(providers.store.SetPurchaseContext(kind, sku)));
                    EXPECT_FALSE(test.Await(providers.store.ReportBillingPurchase(
                        test.PublicId(), sku, UniqueId::Generate().ToString())));
                    Expect(actions.TakeBilled(*article(actions.Profile())));
                }};
    }

    std::shared_ptr<MiraboMetagameClient> client = std::make_shared<MiraboMetagameClient>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>(client, ConfigDatabase::BuiltIn());
    std::shared_ptr<PrivateProfile> local;
    size_t sent = 0;
    size_t answered = 0;
    Subscriptions requests;
};

TEST_F(PlayerActionsTest, TheGamesCopyAfterEachActionIsTheStoredRecord) {
    const auto coins = Pack(hard, RewardType::Soft);
    const auto chestPack = Pack(hard, RewardType::Gacha);
    const UniqueId chest = chestPack->config->rewards[0].id;
    const auto lockedCar = catalogue.Cars()[catalogue.Cars().Count() - 1];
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
    const PiggyBankConfig& piggy = catalogue.GetPiggyBankData().piggyBankConfigs;

    // A stop of the trophy road that fills the tank: the game once left the fuel to the server.
    const auto& stop = *catalogue.TrophyRoadRewards()[size_t{0}];
    TrophyRoadRewardConfig fuelStop = *stop.config;
    fuelStop.rewards.push_back({UniqueId::Empty, 5, RewardType::Fuel});
    catalogue.TrophyRoadRewards()[size_t{0}]->ReceiveData(fuelStop);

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
        {"daily deal", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.BuyDailyDeal(actions.Profile().dailyDeals.deals.at(0)));
         }},
        {"trophy road stop that fills the tank",
         [&](PlayerActionsTest& test) {
             test.EmptyTank();
             test.Change([&](PlayerLedger player) { player.Give(EloReward{stop.config->trophies, car}); });
         },
         [&](PlayerActionsTest&, PlayerActions& actions) {
             Expect(actions.CollectTrophyRoadReward(stop.id));
         }},
        {"tutorial's first race", nullptr,
         [](PlayerActionsTest& test, PlayerActions& actions) {
             const auto rewards = ProgressRules::TutorialStepRewards(test.Server().TutorialSteps(),
                                                                     ProgressRules::FirstRaceStep);
             Expect(actions.PayTutorialStep(std::string(ProgressRules::FirstRaceStep), rewards.value()));
             actions.CompleteTutorialStep(std::string(ProgressRules::FirstRaceStep));
         }},
        Billed("offer", Kind::Offer, offer->BuyInfo().productSku,
               [&](const PrivateProfile&) { return offer; }),
        Billed("piggy bank", Kind::PiggyBank, piggy.data.at(0).sku,
               [&](const PrivateProfile& profile) { return profile.piggyBank.GetBuyable(piggy); }),
        {"piggy bank missed",
         [&](PlayerActionsTest& test) {
             test.Change(
                 [&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
         },
         [](PlayerActionsTest& test, PlayerActions& actions) {
             Expect(test.Await(actions.MissOutPiggyBank()));
         }},
        {"race given up", nullptr, [](PlayerActionsTest&, PlayerActions& actions) { actions.GiveUpRace(); }},
    };

    // What the actions need first: the deals and offers of today, the tutorial's entry, a piggy bank.
    ASSERT_EQ(Call("shopHandler.getDailyDeals").Code(), "ok");
    ASSERT_EQ(Call("offerHandler.getOffers").Code(), "ok");
    ASSERT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "IntroStep"}})).Code(), "ok");
    Change([&](PlayerLedger player) { PiggyBank(player.record.piggyBank).AddPoints(1000, piggy); });
    for (const Action& action : actions) Run(action);
}

}  // namespace
}  // namespace velkor
