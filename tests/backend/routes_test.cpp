/*
 * Sends requests to the metagame routes over a link and checks both the answer and what reached
 * the store. A route test sets up its player with Give, Change or ChangeCar, which write to the
 * server's live copy and have it stored, then uses Call and reads the result back with Stored,
 * StoredText or Balance. A refusal is proved by comparing the whole stored text before and after,
 * so a change to any field would show. Time stands at the fixture's `now`, and a test passes hours
 * by assigning to it. The DoneReply tests at the end need no server and cover the ready-made plain
 * reply.
 */
#include <algorithm>

#include "backend/metagame_backend.h"
#include "backend/routes/route_context.h"
#include "data/cars/car_item.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "metagame/replies/small_responses.h"
#include "tests/backend/route_test_base.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

TEST_F(RouteTest, APurchaseDebitsAndGrantsOnceAndItsChestRollsWithinItsTable) {
    Give(hard, 500);
    // Taken after the gift, so the checks below measure the purchase alone, whatever a new player
    // starts with.
    const int hardBefore = Balance(hard);
    const int softBefore = Balance(soft);
    const auto coins = Pack(hard, RewardType::Soft);
    ASSERT_EQ(Call("shopHandler.purchaseNonIAP", Json::Object({{"PackId", coins->id.ToString()}})).Code(),
              "ok");
    EXPECT_EQ(Balance(hard), hardBefore - coins->config->buyInfo.currencyCost.at(hard));
    EXPECT_EQ(Balance(soft), softBefore + coins->config->rewards[0].amount);

    const auto chestPack = Pack(hard, RewardType::Gacha);
    const UniqueId chest = chestPack->config->rewards[0].id;
    ASSERT_EQ(Call("shopHandler.purchaseNonIAP", Json::Object({{"PackId", chestPack->id.ToString()}})).Code(),
              "ok");
    // Exactly this chest and no other: the pack adds one to the list, and the new player had none.
    EXPECT_THAT(Stored(PublicId()).profile.pendingChests, testing::ElementsAre(chest));

    const std::string beforeOpening = StoredText(PublicId());
    const CallResult opened = Call("chestHandler.openChest", Json::Object({{"chestID", chest.ToString()}}));
    ASSERT_TRUE(opened.reply) << opened.Code();
    const auto rewards = FromJson<std::vector<RewardData>>(opened.reply->At("Rewards"));
    const auto& table = catalogue.GetGachaRewards().at(chest);
    // A chest gives one reward from each group of its table, in the order of the groups, which is
    // why the loop below can pair them by index.
    ASSERT_EQ(rewards.size(), table.rewards.size());
    for (size_t group = 0; group < rewards.size(); ++group) {
        const auto& reward = rewards[group];
        EXPECT_TRUE(std::ranges::any_of(table.rewards[group], [&](const auto& entry) {
            // An entry of weight 0 stands in the table but can't be rolled, so a reward that
            // matches only such an entry fails.
            return entry.weight > 0 && entry.reward.id == reward.id && entry.reward.type == reward.type &&
                   reward.amount >= entry.reward.minAmount && reward.amount <= entry.reward.maxAmount;
        })) << reward.id.ToString();
    }
    EXPECT_THAT(Stored(PublicId()).profile.pendingChests, IsEmpty());
    // The table may or may not roll coins. What the reply names must be what the wallet received,
    // so the coins it lists are added to the expected balance.
    const int coinsWon = std::ranges::count(rewards, soft, &RewardData::id) > 0
                             ? std::ranges::find(rewards, soft, &RewardData::id)->amount
                             : 0;
    EXPECT_EQ(Balance(soft), softBefore + coins->config->rewards[0].amount + coinsWon);

    // The chest is gone: opening it again changes nothing.
    const std::string afterOpening = StoredText(PublicId());
    // Shows that opening the chest did alter the stored text, without which the comparison after
    // the second attempt would prove little.
    EXPECT_NE(afterOpening, beforeOpening);
    EXPECT_EQ(Call("chestHandler.openChest", Json::Object({{"chestID", chest.ToString()}})).Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), afterOpening);
}

TEST_F(RouteTest, WhatTheWalletCannotPayOrTheCatalogueDoesNotSellIsRefusedWhole) {
    const std::string before = StoredText(PublicId());
    const auto expensive = Pack(hard, RewardType::Soft);
    // A precondition: if a new player could afford the pack, the first case would succeed instead
    // of being refused.
    ASSERT_GT(expensive->config->buyInfo.currencyCost.at(hard), Balance(hard));
    // A real pack, but one sold for money. It is refused as not allowed on this route, while an id
    // that no pack has is a bad request.
    const std::shared_ptr<StorePackData> forMoney =
        *std::ranges::find_if(catalogue.Packs(), [](const auto& pack) { return pack->BuyInfo().IsIap(); });
    // The last car of the catalogue stands for one that the player does not own.
    const UniqueId lockedCar = catalogue.Cars()[catalogue.Cars().Count() - 1]->id;

    struct Case {
        std::string route;
        Json body;
        std::string code;
    };
    // The codes follow one division: 409 where the request is understood but the player's state or
    // the rules forbid it, 400 where it names something that does not exist or is not accepted.
    // Unlocking a car already owned is thus 409, and a part called "wings" 400.
    const Case cases[] = {
        {"shopHandler.purchaseNonIAP", Json::Object({{"PackId", expensive->id.ToString()}}), "409"},
        {"shopHandler.purchaseNonIAP", Json::Object({{"PackId", forMoney->id.ToString()}}), "409"},
        {"shopHandler.purchaseNonIAP", Json::Object({{"PackId", UniqueId::Generate().ToString()}}), "400"},
        {"carHandler.unlockCar", Json::Object({{"CarId", lockedCar.ToString()}}), "409"},
        {"carHandler.unlockCar", Json::Object({{"CarId", car.ToString()}}), "409"},
        {"carHandler.upgradeCarPart", Json::Object({{"carID", lockedCar.ToString()}, {"carPart", "engine"}}),
         "409"},
        {"carHandler.upgradeCarPart", Json::Object({{"carID", car.ToString()}, {"carPart", "wings"}}), "400"},
        {"playerHandler.equipCar", Json::Object({{"carId", lockedCar.ToString()}}), "409"},
        {"piggybankHandler.purchaseFreeTier", Json::Object(), "409"},
        {"shopHandler.setPurchaseContext", Json::Object({{"purchaseContext", "Free"}, {"productSku", "x"}}),
         "400"},
    };
    // The stored text is compared once after the whole table, so a failure there means that one of
    // the cases wrote something; running them singly tells which.
    for (const Case& test : cases) EXPECT_EQ(Call(test.route, test.body).Code(), test.code) << test.route;
    EXPECT_EQ(StoredText(PublicId()), before);
}

TEST_F(RouteTest, APartRisesOneLevelAtATimeForTheNextEntrysPriceUpToItsLast) {
    Give(soft, 1'000'000);
    // Includes the blueprints, so that a refusal further down comes from the levels and not from
    // an empty wallet.
    for (const auto& currency : catalogue.Currencies()) Give(currency->id, 10'000);
    // The entry at an index holds the price of reaching that level. With five entries the last
    // level is 4.
    const auto& levels = catalogue.Cars()[car]->config->partUpgrades.at(CarPartIdentifier::engine).levels;
    const auto upgrade = [&](std::string_view part) {
        return Call("carHandler.upgradeCarPart",
                    Json::Object({{"carID", car.ToString()}, {"carPart", part}}));
    };

    // The master part also refuels.
    ChangeCar(car, [](CarItem& item) { item.DecrementService(5); });
    // Shows that the tank is short before the upgrade, or the check for a full one after it would
    // prove nothing.
    ASSERT_TRUE(StarterCar().service.fulfillsAt.has_value());
    ASSERT_EQ(upgrade("master").Code(), "ok");
    // A full tank is stored either without a time or with one that has passed; value_or accepts
    // both.
    EXPECT_LE(StarterCar().service.fulfillsAt.value_or(now), now);

    // A part rises no higher than the master part: that rises too whenever the engine stops below its last.
    int upgrades = 0;
    // The bound ends the loop if the engine stops rising. Each level needs at most two tries, one
    // refused and one after the master part has risen, so three for each entry are enough.
    for (int tries = 0; tries < 3 * static_cast<int>(levels.size()); ++tries) {
        const int level = StarterCar().parts.at(CarPartIdentifier::engine);
        const int softBefore = Balance(soft);
        const CallResult result = upgrade("engine");
        // A refusal has two lawful causes: the engine is at its last level, which ends the loop,
        // or it has caught up with the master part, which is then raised before the next try.
        if (result.error) {
            EXPECT_EQ(result.Code(), "409");
            EXPECT_EQ(StarterCar().parts.at(CarPartIdentifier::engine), level);
            EXPECT_EQ(Balance(soft), softBefore);
            if (static_cast<size_t>(level) + 1 == levels.size()) break;
            ASSERT_EQ(upgrade("master").Code(), "ok") << "the engine stopped at level " << level;
            continue;
        }
        ASSERT_LT(static_cast<size_t>(level + 1), levels.size());
        EXPECT_EQ(StarterCar().parts.at(CarPartIdentifier::engine), level + 1);
        // Going from level 2 to 3 costs the entry at index 3, not the one at the level the part
        // has now.
        const auto& price = levels[static_cast<size_t>(level + 1)].buyInfoCurrency;
        const auto coins = std::ranges::find(price, soft, &GenericCurrency::id);
        // An entry may have no line in coins, and then the balance must stay as it was.
        EXPECT_EQ(Balance(soft), softBefore - (coins == price.end() ? 0 : coins->amount));
        ++upgrades;
    }
    // Also catches a loop that ran out of tries before the engine reached the end.
    EXPECT_EQ(static_cast<size_t>(StarterCar().parts.at(CarPartIdentifier::engine)) + 1, levels.size());
    EXPECT_EQ(upgrade("engine").Code(), "409") << "and no further";
    EXPECT_GE(upgrades, 3);  // the tutorial asks for three
}

TEST_F(RouteTest, ALookIsSoldOnlyToACarOfItsLevelAndACarOnlyForAllItsBlueprints) {
    Give(hard, 10'000);
    Give(soft, 10'000);
    const auto& accepted = catalogue.Cars()[car]->config->paints;
    // The look with the highest level requirement, so that the starter car is sure to be below it
    // if any look is locked at all.
    const auto highest = std::ranges::max(
        accepted, {}, [&](UniqueId id) { return catalogue.Paints()[id]->config->requiredCarLevel; });
    const CustomizationConfig& look = *catalogue.Paints()[highest]->config;
    // If no look required a level, the first purchase would be allowed and the refusal could not
    // be tested.
    ASSERT_GT(look.requiredCarLevel, 0);
    const Json body = Json::Object({{"carId", car.ToString()}, {"customizationId", highest.ToString()}});

    // A forged request for a look that the car's level keeps locked changes nothing.
    const std::string before = StoredText(PublicId());
    EXPECT_EQ(Call("carHandler.purchaseCustomization", body).Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), before);

    ChangeCar(car, [&](CarItem& item) {
        // Exactly the required level, which shows that the limit itself is enough.
        item.SetCurrentAbsoluteLevel(CarPartIdentifier::master, look.requiredCarLevel);
    });
    ASSERT_EQ(StarterCar().parts.at(CarPartIdentifier::master), look.requiredCarLevel);
    const int gems = Balance(hard);
    ASSERT_EQ(Call("carHandler.purchaseCustomization", body).Code(), "ok");
    // The look costs the first line of its first tier, taken in gems.
    EXPECT_EQ(Balance(hard), gems - look.buyInfoTiers.at(0).buyInfoCurrency.at(0).amount);
    EXPECT_THAT(Stored(PublicId()).profile.customizations,
                Contains(testing::Field(&ProfileRecord::CustomizationResponse::customizationId, highest)));

    // Coins without every blueprint do not unlock a car.
    const CarData& rally =
        **std::ranges::find_if(catalogue.Cars(), [&](const auto& model) { return model->id != car; });
    // Unlocking a car is priced as level 0 of its master part.
    const auto& unlock =
        rally.config->partUpgrades.at(CarPartIdentifier::master).levels.at(0).buyInfoCurrency;
    // The first line that is not in coins is taken as the blueprints. The coins given at the start
    // cover the other line, so only blueprints can be lacking.
    const auto blueprints =
        std::ranges::find_if(unlock, [&](const GenericCurrency& line) { return line.id != soft; });
    ASSERT_NE(blueprints, unlock.end());
    // One too few is refused and the one added below makes the same request succeed, so the
    // refusal can have had no other cause.
    Give(blueprints->id, blueprints->amount - 1);
    const Json unlockBody = Json::Object({{"CarId", rally.id.ToString()}});
    const std::string oneShort = StoredText(PublicId());
    EXPECT_EQ(Call("carHandler.unlockCar", unlockBody).Code(), "409");
    EXPECT_EQ(StoredText(PublicId()), oneShort);
    Give(blueprints->id, 1);
    ASSERT_EQ(Call("carHandler.unlockCar", unlockBody).Code(), "ok");
    // The balance ends at zero: the full price was taken, and the refused attempt took nothing.
    EXPECT_EQ(Balance(blueprints->id), 0);
    EXPECT_THAT(Stored(PublicId()).profile.cars,
                Contains(testing::Field(&ProfileRecord::CarResponse::carId, rally.id)));
}

TEST_F(RouteTest, ARefillIsSoldAtThePriceOfNowOrOfTheMinuteBeforeInGemsAndTheTutorialsMayArriveAlreadyPaid) {
    // Eight minutes from full: a minute before, the tank lacked nine, which a price per minute below one
    // rounds to a dearer refill.
    ChangeCar(car, [&](CarItem& item) { item.maxServiceTime = now + TimeSpan::FromMinutes(8); });
    const auto serverCar = ServerCar(car);
    const int price = serverCar->CostToFulfillService();
    const int minuteBefore = serverCar->CostToFulfillServiceAt(now - TimeSpan::FromMinutes(1));
    ASSERT_GT(price, 0);
    // The two prices must differ, or accepting the older one could not be told from accepting the
    // present one.
    ASSERT_LT(price, minuteBefore);
    // The expected price is an object with the currency's id as key and the amount as value, so a
    // request states both what it pays and in what.
    const auto refill = [&](int amount, UniqueId currency) {
        return Call("fuelHandler.purchaseRefill",
                    Json::Object({{"carId", car.ToString()},
                                  {"expectedPrice", Json::Object({{currency.ToString(), amount}})}}));
    };
    Give(hard, 100);
    const std::string before = StoredText(PublicId());
    // One gem below the lower price, one above the higher price, and then both right amounts in
    // the wrong currency.
    for (const auto& [amount, currency] : std::vector<std::pair<int, UniqueId>>{
             {price - 1, hard}, {minuteBefore + 1, hard}, {price, soft}, {minuteBefore, soft}}) {
        EXPECT_EQ(refill(amount, currency).Code(), "409") << amount << " in " << currency.ToString();
    }
    EXPECT_EQ(StoredText(PublicId()), before);
    const int gems = Balance(hard);
    ASSERT_EQ(refill(minuteBefore, hard).Code(), "ok");
    // What is charged is the price that the request named, although the refill has become cheaper
    // by now.
    EXPECT_EQ(Balance(hard), gems - minuteBefore);
    EXPECT_LE(StarterCar().service.fulfillsAt.value_or(now), now);

    // The out-of-fuel step's reward is paid on the client before the server hears of the step, which may come
    // after the refill of the empty tank: that refill is the step's, however many gems the player had.
    for (const int gems : {0, 50}) {
        SCOPED_TRACE(gems);
        ChangeCar(car, [](CarItem& item) { item.DecrementService(item.MaxService()); });
        Change([&](PlayerLedger player) {
            // Takes the step back out, since the first pass completed it and the second would
            // otherwise be an ordinary refill.
            std::erase(player.record.ftue.completedSteps, "OutOfFuelStep");
            // Assigned, not added, so that each pass starts from an exact number of gems.
            player.record.wallet.currencies[hard] = gems;
        });
        const int empty = ServerCar(car)->CostToFulfillService();
        ASSERT_GT(empty, 0);
        ASSERT_EQ(refill(empty, hard).Code(), "ok");
        stored = Stored(PublicId());
        // The refill has itself completed the step, before any request named it.
        EXPECT_THAT(stored.profile.ftue.completedSteps, Contains("OutOfFuelStep"));
        EXPECT_LE(stored.profile.cars[0].service.fulfillsAt.value_or(now), now);
        // The step's reward of 10 gems is credited and the price taken from the sum. Starting with
        // 0 gems leaves 10 less the price, starting with 50 leaves 60 less it.
        EXPECT_EQ(UserWallet::AmountIn(stored.profile.wallet.currencies, hard), gems + 10 - empty);
        // The client's own report still gets "ok", so a game that sends it late sees no error, but
        // the unchanged balance below shows that it pays nothing more.
        EXPECT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "OutOfFuelStep"}})).Code(), "ok");
        EXPECT_EQ(Balance(hard), gems + 10 - empty);
    }
}

TEST_F(RouteTest, TutorialStepsAndTrophyRoadRewardsPayOnce) {
    const int softBefore = Balance(soft);
    EXPECT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "IntroStep"}})).Code(), "ok");
    // Repeating a finished step is answered "ok" and not refused. The count of races and the
    // single chest checked below show that the second time had no effect.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "FirstRaceStep"}})).Code(), "ok");
    }
    EXPECT_EQ(RaceCount(Stored(PublicId()).profile), 1);
    // The tutorial's podium promises the first chest of the tutorial's kind, and the step pays in it.
    const auto tutorial = std::ranges::find(catalogue.GetGachaRewards(), GachaType::Tutorial,
                                            [](const auto& entry) { return entry.second.type; });
    ASSERT_NE(tutorial, catalogue.GetGachaRewards().end());
    const UniqueId chest = tutorial->first;
    EXPECT_THAT(Stored(PublicId()).profile.pendingChests, testing::ElementsAre(chest));
    const Json open = Json::Object({{"chestID", chest.ToString()}});
    // Both steps together have added no coins to the wallet so far; they come when the chest is
    // opened.
    EXPECT_EQ(Balance(soft), softBefore);
    EXPECT_EQ(Call("chestHandler.openChest", open).Code(), "ok");
    EXPECT_EQ(Call("chestHandler.openChest", open).Code(), "409");
    EXPECT_THAT(Stored(PublicId()).profile.pendingChests, IsEmpty());
    // This chest is worth exactly 300 coins, and the second attempt to open it has added nothing.
    EXPECT_EQ(Balance(soft), softBefore + 300);
    EXPECT_EQ(Call("ftueHandler.completeStep", Json::Object({{"stepId", "NoSuchStep"}})).Code(), "400");

    const auto& stop = catalogue.TrophyRoadRewards()[0];
    const Json body = Json::Object({{"rewardId", stop->id.ToString()}});
    // Refused while the player has too few trophies. The next line gives exactly the number the
    // stop asks for, so the limit itself suffices.
    EXPECT_EQ(Call("trophyroadHandler.collectReward", body).Code(), "409");
    Change([&](PlayerLedger player) { player.ApplyReward(EloReward{stop->config->trophies, car}); });
    // Read after the trophies were given and before collecting, so that only the reward of the
    // stop can make the difference.
    const int before = Balance(stop->config->rewards[0].id);
    EXPECT_EQ(Call("trophyroadHandler.collectReward", body).Code(), "ok");
    EXPECT_EQ(Call("trophyroadHandler.collectReward", body).Code(), "409");
    EXPECT_EQ(Balance(stop->config->rewards[0].id), before + stop->config->rewards[0].amount);
    EXPECT_THAT(Stored(PublicId()).profile.collectedTrophyRoadRewards, testing::ElementsAre(stop->id));
}

TEST_F(RouteTest, TheTutorialsRacesAreStepsInTheirOrderAndTheOnlineOneOnlyAfterTheBackendSawItsRace) {
    const auto complete = [&](std::string_view step) {
        return Call("ftueHandler.completeStep", Json::Object({{"stepId", std::string(step)}})).Code();
    };
    // Neither of the first two attempts may leave a trace, although each names a step that exists.
    const std::string untouched = StoredText(PublicId());
    EXPECT_EQ(complete("FirstRaceStep"), "409") << "the intro comes first";
    EXPECT_EQ(complete("FirstOnlineMatchStep"), "409") << "no race has ended";
    EXPECT_EQ(StoredText(PublicId()), untouched);

    const int softBefore = Balance(soft);
    EXPECT_EQ(complete("IntroStep"), "ok");
    EXPECT_EQ(complete("FirstRaceStep"), "ok");
    // Puts the engine at the stage-up level on the server, which is the trace that the backend
    // looks for when StageUpStep is reported.
    ChangeCar(car, [](CarItem& item) {
        item.SetCurrentAbsoluteLevel(CarPartIdentifier::engine, CarPartBaseData::Item::StageUpAbsoluteLevel);
    });
    EXPECT_EQ(complete("StageUpStep"), "ok") << "a step that no order holds back";
    // The 200 coins are those of StageUpStep: neither the intro nor the first race puts coins in
    // the wallet directly.
    EXPECT_EQ(Balance(soft), softBefore + 200) << "the first race pays in a chest";
    EXPECT_EQ(complete("FirstOnlineMatchStep"), "409") << "the tutorial's race is no match";
    // The steps are kept in the order in which they were completed, and the refused ones are not
    // among them.
    EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps,
                testing::ElementsAre("IntroStep", "FirstRaceStep", "StageUpStep"));

    // A match in the player's recent matches is all that was lacking; the request that was refused
    // above now goes through.
    Change([&](PlayerLedger player) {
        player.record.recentMatches.push_back({.matchId = UniqueId::Generate()});
    });
    EXPECT_EQ(complete("FirstOnlineMatchStep"), "ok");
    EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, Contains("FirstOnlineMatchStep"));
}

TEST_F(RouteTest, ADailyDealCostsItsFirstPriceLineUntilSoldOutAndRenewsAtItsTime) {
    Give(soft, 100'000);
    Give(hard, 1000);
    const auto deals = FromJson<DailyDealsResponse>(*Call("shopHandler.getDailyDeals").reply).deals;
    ASSERT_FALSE(deals.deals.empty());
    const auto& deal = deals.deals[0];
    const Json body = Json::Object({{"packId", deal.id.ToString()}});
    for (int bought = 0; bought < deal.availableAmount; ++bought) {
        // A deal with no price line is free, so there is no balance to look up.
        const int before = deal.buyInfoCurrency.empty() ? 0 : Balance(deal.buyInfoCurrency[0].id);
        ASSERT_EQ(Call("shopHandler.buyDailyDeal", body).Code(), "ok");
        // Where the deal pays out in the currency it costs, the balance moves both ways and the
        // price alone could not be read from it.
        if (!deal.buyInfoCurrency.empty() && deal.buyInfoCurrency[0].id != deal.rewards.id)
            EXPECT_EQ(Balance(deal.buyInfoCurrency[0].id), before - deal.buyInfoCurrency[0].amount);
    }
    EXPECT_EQ(Stored(PublicId()).profile.dailyDeals.deals[0].availableAmount, 0);
    EXPECT_EQ(Call("shopHandler.buyDailyDeal", body).Code(), "409");

    // Moves the clock to the renewal time itself, which must already count as due. The next
    // renewal has to lie later, or each request would renew the deals again.
    now = *deals.refreshAt;
    const auto renewed = FromJson<DailyDealsResponse>(*Call("shopHandler.getDailyDeals").reply).deals;
    EXPECT_GT(renewed.refreshAt.value(), now);
    EXPECT_GT(renewed.deals[0].availableAmount, 0);
}

TEST_F(RouteTest, ADailyDealIsSoldAtThePriceThatThePlayerConfirmedOrTodaysToAGameThatNamesNone) {
    Give(soft, 100'000);
    Give(hard, 1000);
    const auto deals = FromJson<DailyDealsResponse>(*Call("shopHandler.getDailyDeals").reply).deals;
    // The deal must be available twice, since it is bought twice below; it must have a price; and
    // its reward must be in another currency, so that the balance shows the price alone.
    const auto priced = std::ranges::find_if(deals.deals, [](const DailyDeals::DailyDeal& deal) {
        return deal.availableAmount >= 2 && !deal.buyInfoCurrency.empty() &&
               deal.buyInfoCurrency[0].id != deal.rewards.id;
    });
    ASSERT_NE(priced, deals.deals.end());
    const UniqueId dealId = priced->id;
    const GenericCurrency shown = priced->buyInfoCurrency[0];
    const UniqueId other = shown.id == soft ? hard : soft;
    // No price at all and an empty object are different requests: the first names no price, the
    // second claims that the deal is free.
    const auto buy = [&](std::optional<Json> price) {
        Json body = Json::Object({{"packId", dealId.ToString()}});
        if (price) body = Json::Object({{"packId", dealId.ToString()}, {"expectedPrice", *price}});
        return Call("shopHandler.buyDailyDeal", body).Code();
    };
    // The amount is a template parameter so that the same helper can also write a text where a
    // number belongs.
    const auto line = [](UniqueId currency, auto amount) {
        return Json::Object({{currency.ToString(), amount}});
    };

    // Renewed at another price after the player confirmed the one shown.
    const int renewed = shown.amount + 5;
    Change([&](PlayerLedger player) {
        std::ranges::find(player.record.dailyDeals.deals, dealId, &DailyDeals::DailyDeal::id)
            ->buyInfoCurrency[0]
            .amount = renewed;
    });
    const std::string before = StoredText(PublicId());
    // A well-formed price that is not today's gets 409, so the player can be asked again. A price
    // of two lines, a text or a negative amount is malformed and gets 400, even where the first
    // line is right.
    const std::vector<std::pair<std::optional<Json>, std::string>> refused = {
        {line(shown.id, shown.amount), "409"},
        {line(other, renewed), "409"},
        {Json::Object(), "409"},  // as a free deal
        {Json::Object({{shown.id.ToString(), renewed}, {other.ToString(), 0}}), "400"},
        {line(shown.id, "many"), "400"},
        {line(shown.id, -renewed), "400"},
    };
    for (const auto& [price, code] : refused) EXPECT_EQ(buy(price), code) << price->Dump();
    EXPECT_EQ(StoredText(PublicId()), before);

    const int balance = Balance(shown.id);
    ASSERT_EQ(buy(line(shown.id, renewed)), "ok");
    EXPECT_EQ(Balance(shown.id), balance - renewed);
    // A game that sends no price, as older ones do, has bought the deal on its copy at today's price.
    ASSERT_EQ(buy(std::nullopt), "ok");
    // Two purchases at the renewed price, one that named it and one that named none.
    EXPECT_EQ(Balance(shown.id), balance - 2 * renewed);
}

TEST_F(RouteTest, OffersComeOnTheirScheduleAndGoWhenTheyExpire) {
    // Sets the clock and leaves it there, so the stored profile read after the last call is that
    // of the last moment asked for.
    const auto offersAt = [&](DateTime when) {
        now = when;
        std::vector<UniqueId> ids;
        for (const auto& offer : FromJson<GetOffersResponse>(*Call("offerHandler.getOffers").reply).offers)
            ids.push_back(offer.offerId);
        return ids;
    };
    const auto& schedule = catalogue.GetBackendConfig().offers;
    // The checks below use the first two entries of the schedule.
    ASSERT_GE(schedule.size(), 2u);
    const DateTime created = Stored(PublicId()).createdAt;
    const auto first = schedule[0].offer;
    const auto second = schedule[1].offer;
    const int firstLasts = catalogue.Offers()[first]->config->duration;

    // At the moment of creation the first offer is there alone, so the second must start later.
    EXPECT_THAT(offersAt(created), testing::ElementsAre(first));
    EXPECT_THAT(offersAt(created.AddHours(schedule[1].startsAfterHours)), Contains(second));
    // The end is exclusive: exactly its duration after the start, the offer is gone, from the
    // reply and from the stored profile too.
    EXPECT_THAT(offersAt(created.AddSeconds(firstLasts)), Not(Contains(first)));
    EXPECT_THAT(Stored(PublicId()).profile.offers,
                Not(Contains(testing::Field(&PlayerOffer::offerId, first))));
}

TEST_F(RouteTest, AnOfferIsPaidForOnlyWhileItIsOnSaleAndReadingOffersOrDealsStoresNothing) {
    const auto& scheduled = catalogue.GetBackendConfig().offers.at(1);
    const auto& offer = *catalogue.Offers()[scheduled.offer];
    const std::string sku = offer.BuyInfo().productSku;
    // An offer's start is counted in hours from the player's creation, not from a date of its own.
    const DateTime startsAt = Stored(PublicId()).createdAt.AddHours(scheduled.startsAfterHours);
    // Names the offer's context before each report, as the same product is then looked for among
    // the offers.
    const auto report = [&](const std::string& orderId) {
        EXPECT_EQ(Call("shopHandler.setPurchaseContext",
                       Json::Object({{"purchaseContext", "Offer"}, {"productSku", sku}}))
                      .Code(),
                  "ok");
        return Call("shopHandler.reportBillingPurchase",
                    Json::Object(
                        {{"PlayerId", PublicId().ToString()}, {"ProductSku", sku}, {"OrderId", orderId}}))
            .Code();
    };
    now = startsAt;
    // The first reading after the start may well write, since it grants the offer. Only the
    // readings after the stored text is taken must write nothing.
    ASSERT_TRUE(Call("offerHandler.getOffers").reply);
    ASSERT_TRUE(Call("shopHandler.getDailyDeals").reply);  // renews them, if their time has come
    // A mark on the live player that only a write of it would store.
    const std::string granted = StoredText(PublicId());
    // Set without telling the server of a change. If a reading stored the player after all, this
    // mark would go with it and the texts would differ.
    Server().FindPlayer(PublicId())->record.matchCars["unstored"] = UniqueId::Generate();
    ASSERT_TRUE(Call("offerHandler.getOffers").reply);
    ASSERT_TRUE(Call("shopHandler.getDailyDeals").reply);
    EXPECT_EQ(StoredText(PublicId()), granted) << "a read that changes nothing stores nothing";
    // Removed again, because the purchase below does store the player and would take the mark
    // along.
    Server().FindPlayer(PublicId())->record.matchCars.clear();

    // Sold a moment past its end, as a purchase made in its last moment reaches the backend late.
    now = startsAt.AddSeconds(offer.config->duration) + PurchaseRules::RequestGrace;
    EXPECT_EQ(report("late"), "409");
    now = startsAt.AddSeconds(offer.config->duration);
    EXPECT_EQ(report("late"), "ok") << "a refused order may come again";
    EXPECT_THAT(Stored(PublicId()).boughtOffers, Contains(offer.id));
    // A new order id, so the refusal comes from the offer having been bought and not from a
    // repeated order.
    EXPECT_EQ(report("again"), "409") << "bought once";
}

/// A refused request takes back what its handler wrote in the record, and nothing that another request of
/// the same poll wrote: whether it comes first, after one that changed the player, or alone.
TEST_F(RouteTest, ARefusedRequestTakesBackItsOwnWritesInTheRecordAlone) {
    const UniqueId kept = UniqueId::Generate();
    const UniqueId refused = UniqueId::Generate();
    // Routes made for this test alone. Each writes both in the record and in the profile inside
    // it, so taking back only one of the two would be noticed.
    Server().Routes().Add("metagame.test.keep", [&](RouteContext& context) {
        context.Record().grantedOffers.push_back(kept);
        context.Profile().record.name = "Kept Name";
        return Done();
    });
    // Throws after its writes, so that there is something to take back. With no return statement
    // in it, the lambda has to state its reply type.
    Server().Routes().Add("metagame.test.refuse", [&](RouteContext& context) -> Json {
        context.Record().grantedOffers.push_back(refused);
        context.Record().profile.nameChosen = true;
        context.Profile().record.name = "Refused Name";
        throw Refusal(Refusal::NotAllowed, "Refused");
    });
    /// Sends the routes at once, so that they arrive in one poll, and gives what each got.
    const auto send = [&](std::vector<std::string> routes) {
        // Shared with the callbacks, so that one arriving after this function has given up still
        // has a list to write to.
        auto codes = std::make_shared<std::vector<std::string>>();
        for (const std::string& route : routes) {
            link.client->Request(
                "metagame.test." + route, "{}", 30.0, [codes](const std::string&) { codes->push_back("ok"); },
                [codes](const mirabo::MiraboError& error) { codes->push_back(error.code); });
        }
        EXPECT_TRUE(RunUntilInRealTime([&] { return codes->size() == routes.size(); }, 40.0));
        return *codes;
    };
    const std::optional<std::string> firstName = Stored(PublicId()).profile.name;
    // The number of kept writes grows from round to round: 0 after the first, 1 after the second
    // and 2 after the third. In the first round the name must thus stay the one the player began
    // with.
    const std::vector<std::vector<std::string>> rounds{{"refuse"}, {"keep", "refuse"}, {"refuse", "keep"}};
    size_t keeps = 0;
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.front());
        keeps += static_cast<size_t>(std::ranges::count(round, "keep"));
        std::vector<std::string> codes;
        // The answers are expected in the order of the requests, so a refusal must not hold back
        // or overtake its neighbour.
        for (const std::string& route : round) codes.push_back(route == "keep" ? "ok" : "409");
        EXPECT_EQ(send(round), codes);
        // Both copies are checked, since a write left behind in the live record would reach the
        // store only with the player's next change.
        for (const PlayerRecord& record : {Stored(PublicId()), Server().FindPlayer(PublicId())->record}) {
            EXPECT_EQ(std::ranges::count(record.grantedOffers, kept), keeps);
            EXPECT_THAT(record.grantedOffers, Not(Contains(refused)));
            EXPECT_FALSE(record.profile.nameChosen);
            EXPECT_EQ(record.profile.name, keeps > 0 ? std::optional<std::string>("Kept Name") : firstName);
        }
        // The name's column follows the kept change, whichever request of the poll made it.
        Store().ForEachPlayer([&](const PlayerSummary& summary) {
            if (summary.publicId == PublicId()) EXPECT_EQ(summary.name, keeps > 0 ? "Kept Name" : *firstName);
        });
    }
}

/// The columns that the boards and the operator's list read follow each change of a field they come from, and
/// stay as they are through a change of none of them.
TEST_F(RouteTest, ThePlayersColumnsFollowEachChangeOfTheFieldsTheyComeFrom) {
    // Compares the columns with a summary worked out afresh from the stored record, so that a
    // column which was not written with its field shows as a difference.
    const auto expectColumnsAgree = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const PlayerSummary expected = MetagameBackend::Summarize(Stored(PublicId()), catalogue);
        // Stays empty if the store lists no such player. The assertion on it leaves only this
        // lambda, and the test goes on with the next case.
        std::optional<PlayerSummary> columns;
        Store().ForEachPlayer([&](const PlayerSummary& summary) {
            if (summary.publicId == PublicId()) columns = summary;
        });
        ASSERT_TRUE(columns);
        EXPECT_EQ(columns->name, expected.name);
        EXPECT_EQ(columns->trophies, expected.trophies);
        EXPECT_EQ(columns->soft, expected.soft);
        EXPECT_EQ(columns->hard, expected.hard);
        EXPECT_EQ(columns->races, expected.races);
        EXPECT_EQ(columns->flag, expected.flag);
        EXPECT_EQ(columns->profileImage, expected.profileImage);
        // The board of the starter car has its own rows with score, power and level. Only this
        // player exists, so it must have exactly one.
        const auto cars = Store().TopByCar(car, {}, 10);
        ASSERT_EQ(cars.size(), 1u);
        ASSERT_EQ(expected.cars.size(), 1u);
        EXPECT_EQ(cars[0].score, expected.cars[0].trophies);
        EXPECT_EQ(cars[0].power, expected.cars[0].power);
        EXPECT_EQ(cars[0].level, expected.cars[0].level);
    };
    struct Case {
        std::string what;
        std::function<void(PlayerLedger)> change;
    };
    // Each case changes one group of fields from which columns come. A new column needs a case
    // here, or a missed update of it would go unnoticed.
    const std::vector<Case> cases{
        {"wallet",
         [&](PlayerLedger player) {
             player.ApplyReward(CurrencyReward{soft, 70});
             player.ApplyReward(CurrencyReward{hard, 3});
         }},
        {"trophies", [&](PlayerLedger player) { player.ApplyReward(EloReward{12, car}); }},
        {"name", [](PlayerLedger player) { player.record.name = "Columns"; }},
        {"flag", [&](PlayerLedger player) { player.record.flagId = catalogue.Flags()[1]->id; }},
        {"picture",
         [&](PlayerLedger player) { player.record.profileImageId = catalogue.ProfileImages()[1]->id; }},
        {"races", [&](PlayerLedger player) { player.record.stats.carsStats[car].racePosCount = {2, 1}; }},
        {"parts",
         [&](PlayerLedger player) {
             const auto item = player.Car(car);
             // Raised relative to its present level, so that the case is a change whatever level
             // the starter car begins at.
             item->SetCurrentAbsoluteLevel(CarPartIdentifier::master,
                                           item->GetCurrentAbsoluteLevel(CarPartIdentifier::master) + 1);
             player.Store(*item);
         }},
    };
    // The columns are first checked as the new player was stored, before any change could have put
    // them right.
    expectColumnsAgree("as made");
    for (const Case& test : cases) {
        const std::string before = ToJsonText(Stored(PublicId()).profile);
        Change(test.change);
        // A case that set a field to the value it had already would pass without testing anything.
        ASSERT_NE(ToJsonText(Stored(PublicId()).profile), before) << test.what << " changes nothing";
        expectColumnsAgree(test.what);
    }
    // The last change touches no field that a column comes from, and the columns must still agree
    // after it.
    ASSERT_EQ(Call("shopHandler.setPurchaseContext",
                   Json::Object({{"purchaseContext", "Default"}, {"productSku", "velkor.gems_1"}}))
                  .Code(),
              "ok");
    expectColumnsAgree("a field that no column reads");
}

TEST(DoneReply, IsMadeAgainInTheRoomOfOneWrittenOnlyWhileThatWasLeftAsItWas) {
    const Json plain = Json::Object({{"Code", "200"}, {"Msg", ""}});
    // A reply that a route built on from `Done` is not the plain one, and lends no room to the next.
    Json grown = Done();
    // An added field makes it a different reply, so KeepDoneRoom has to turn it away; the next one
    // has the right fields but another message and must be turned away too.
    grown["Extra"] = 1;
    KeepDoneRoom(std::move(grown));
    KeepDoneRoom(Json::Object({{"Code", "200"}, {"Msg", "changed"}}));
    EXPECT_EQ(Done().Dump(), plain.Dump());
    // One kept, and given out once: the next is made anew, and each reads as the plain reply.
    KeepDoneRoom(Done());
    // Takes the one that was kept. Writing over it must not show in the next Done, which it would
    // if the same object were given out again.
    Json first = Done();
    first["Msg"] = "written over";
    EXPECT_EQ(Done().Dump(), plain.Dump());
}

TEST(DoneReply, IsWrittenAsItsOwnTextOnlyWhileItIsThePlainOne) {
    const auto grown = [] {
        Json reply = Done();
        reply["Extra"] = 1;
        return reply;
    };
    // Each reply after the first differs from the plain one in a single way: an extra field,
    // another message, another code, or not being an object. A shortcut that checked only some of
    // these would write the wrong text for one of them.
    const std::vector<std::pair<std::string, Json>> replies = {
        {"plain", Done()},
        {"built on", grown()},
        {"other words", Json::Object({{"Code", "200"}, {"Msg", "changed"}})},
        {"other code", Json::Object({{"Code", "201"}, {"Msg", ""}})},
        {"not an object", Json::Array({Json("200")})},
    };
    for (const auto& [name, reply] : replies) {
        // The general writer gives the text to expect, so the test holds WriteReply to the same
        // result whichever way it takes.
        std::string expected = "earlier;";
        reply.DumpTo(expected);
        // After the text already there, as a batch of replies is written.
        std::string text = "earlier;";
        // Given a copy, so that the reply in the table stays untouched whatever WriteReply does
        // with its argument.
        WriteReply(Json(reply), text);
        EXPECT_EQ(text, expected) << name;
    }
}

}  // namespace
}  // namespace velkor
