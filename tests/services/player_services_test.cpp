/*
 * Checks the services around a player: analytics, store reports, purchase attribution,
 * notifications and rating requests. The fixture puts a fake device and a recorder of reports into
 * the world; tests set up a profile or the device, call the service, then read back the recorded
 * events or the calls made to the native bridge. Several services are made anew or dropped within
 * a test, so what they remember has to live outside the object.
 */
#include "data/progression/tutorial_constants.h"
#include "data/remote/remote_config.h"
#include "foundation/module_data.h"
#include "metagame/replies/profile_response.h"
#include "platform/system/native_bridge.h"
#include "platform/system/url_opener.h"
#include "race/match/match_config.h"
#include "race/match/race_analytics.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/sending.h"
#include "services/notifications/velkor_notifications.h"
#include "services/rating/velkor_rate_me.h"
#include "services/social/facebook_sdk_wrapper.h"
#include "store/store.h"
#include "store/store_presenter.h"
#include "tests/data/catalogue.h"
#include "tests/foundation/recording_reports.h"
#include "tests/metagame/offline_player.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

struct PlayerServicesTest : CatalogueTest {
    // Fails the test when the event was sent twice or not at all, so a test can use it just for
    // events it causes once. The count is an expectation, which lets the test go on, and at(0)
    // then takes the first report.
    EventParameters Only(std::string_view event) const {
        EXPECT_EQ(reports.Named(event).size(), 1u) << event;
        return reports.Named(event).at(0).parameters;
    }

    /// The delay in seconds of each notification that is pending, by its tag.
    static std::map<std::string, int> Pending() {
        // Replays the bridge's calls in order: Clear forgets what was scheduled before it, and a
        // later DisplayLater with the same tag replaces the earlier delay. Argument 0 is the tag
        // and argument 3 the delay.
        std::map<std::string, int> pending;
        for (const NativeCall& call : Service<NativeBridge>().Calls(Notifications::NativeComponent)) {
            if (call.method == "Clear") pending.clear();
            if (call.method == "DisplayLater")
                pending[call.arguments[0].AsString()] = call.arguments[3].AsInt();
        }
        return pending;
    }

    FakeDevice& device = FakeDevice::Install(world);
    RecordingReports& reports = RecordingReports::Install(world);
    // Members are initialised in the order declared, so the device and the recorder are in place
    // before the sink is made.
    std::shared_ptr<VelkorAnalytics> sink = std::make_shared<VelkorAnalytics>();
};

TEST_F(PlayerServicesTest, ThePlayersStatusSumsUpTheGarageAndHoldsNoSecret) {
    ProfileResponse reply = OfflineProfileReply();
    // A generated token gives the search at the end a value that the profile really holds.
    reply.profile.accessToken = UniqueId::Generate();
    // Two first places, one second and one third make 4 races, 2 wins and an average place of (2 *
    // 1 + 1 * 2 + 1 * 3) / 4 = 1.75, the last three figures of the portfolio.
    reply.profile.stats.carsStats[reply.profile.activeCarId].racePosCount = {2, 1, 1};
    // Two and a half days ago is reported as 2: the half day is dropped.
    reply.profile.lastOrderCreatedAt = device.bootTime.AddDays(-2.5);
    sink->PlayerStatus(*MakeProfile(reply), *database);

    const EventParameters status = Only("PlayerStatus");
    EXPECT_THAT(status.at("CarsPortfolio"), testing::EndsWith("|20|4|2|1.75"));
    EXPECT_EQ(status.at("UnlockedCars"), "1");
    EXPECT_EQ(status.at("DaysSinceLastPurchase"), "2");
    EXPECT_THAT(DescribeParameters(status),
                testing::Not(testing::HasSubstr(reply.profile.accessToken.ToString())));
}

TEST_F(PlayerServicesTest, ARaceIsReportedCarByCarAndATutorialUnderItsOwnNames) {
    RaceAnalytics race;
    race.cars[11] = {"Mira", {}, false};
    race.cars[12] = {"You", {}, true};
    // Cars are reported by their place in the map, not by their key, so car 12 has the prefix 1.
    // Its lap with key 1 gives 1_Lap_1_Time, and its laps add up to 20.5 + 21.25 = 41.75, the
    // elapsed time of the tutorial report below.
    race.cars[12].lapAnalytics = {{0, {2, 20.5f}}, {1, {1, 21.25f}}};
    const auto profile = MakeProfile();
    sink->MatchFinish(profile->Deck(), {}, *database, 20, 3, ControlType::Keyboard, 0.05f, race);
    const EventParameters finish = Only("Match_Finish");
    EXPECT_EQ(finish.at("0_Name"), "Mira");
    EXPECT_EQ(finish.at("1_Lap_1_Time"), "21.25");
    EXPECT_EQ(finish.at("masterLevel"), "2");
    EXPECT_EQ(finish.at("Reconnected"), "False");

    // The intro race counts as the first race in the reports, so the match called the first race
    // tutorial is reported as the second.
    sink->MatchStart(profile->Deck(), {.matchId = TutorialConstants::IntroRaceTutorialMatchId}, *database, 0,
                     0, {});
    sink->TutorialMatchFinish(TutorialConstants::FirstRaceTutorialMatchId, race);
    EXPECT_TRUE(Only("Tutorial_1st_Race").empty());
    EXPECT_EQ(Only("Tutorial_2nd_Race_End").at("elapsedTime"), "41.75");
}

TEST_F(PlayerServicesTest, APurchaseCarriesItsPriceAndItsVisit) {
    const auto profile = MakeProfile();
    const auto product = database->Iaps().front();
    const auto store = std::make_shared<Store>(BuyerOf(profile), Iap::TextPairs(), Store::IapIds{product});
    // No visit has been recorded yet, so the exit carries the empty id.
    sink->StoreExit();
    EXPECT_EQ(Only("Store_Exit"), (EventParameters{{"InteractionId", UniqueId::Empty.ToString()}}));

    // From here on the sink knows the trophies, inventory and wallet of the visit, and the events
    // that follow share one interaction id.
    sink->SetStoreEventsMemory(profile->playerTrophies, profile->inventory, profile->userWallet);
    sink->PurchaseFail("Canceled", {.deal = profile->dailyDeals.deals.at(1), .database = database});
    const EventParameters failure = Only("PurchaseFail");
    EXPECT_EQ(failure.at("Price"), R"({"Soft":900})");
    // The portfolio is JSON inside a text parameter, and each car's entry is again JSON held as
    // text. Hence the parse, the lookup by car id and the comparison of a plain string.
    EXPECT_THAT(Json::Parse(failure.at("CarsPortfolio")).At(profile->activeCarId.ToString()).AsString(),
                testing::StartsWith(R"({"AbsoluteLevel":2,"Blueprints":"0","engine":"0")"));

    // The single tier uses the sku of the product the store was built with, so that the store can
    // find its price.
    const PiggyBankConfig tiers{{{.sku = product->Product()}}};
    sink->ClickToPurchase(
        {.buyable = profile->piggyBank.GetBuyable(tiers), .store = store, .database = database});
    EXPECT_EQ(Only("ClickToPurchase").at("PriceAmount"), std::to_string(product->ExpectedPriceTier()));
    EXPECT_EQ(Only("ClickToPurchase").at("InteractionId"), failure.at("InteractionId"));
}

TEST_F(PlayerServicesTest, TheStoresContentsNameEveryPackOfferDealAndTheBankWithItsPrice) {
    using VelkorAnalyticsStoreParse::GetStoreContents;
    const auto profile = MakeProfile();
    const auto& iaps = database->Iaps();
    const auto store =
        std::make_shared<Store>(BuyerOf(profile), Iap::TextPairs(), Store::IapIds(iaps.begin(), iaps.end()));
    std::optional<PiggyBank::PiggyBankInfo> noBank;
    PiggyBank none(noBank);
    EXPECT_EQ(GetStoreContents({}, {}, {}, none, store.get(), *database), "{}");

    const auto& packs = database->Packs();
    // Looks for a pack sold for currency rather than real money. The result is dereferenced at
    // once, so the test catalogue must hold such a pack, and likewise the billed one below.
    const auto priced = *std::ranges::find_if(packs, [](const auto& pack) {
        return !pack->BuyInfo().IsIap() && !pack->BuyInfo().currencyCost.empty();
    });
    const auto& [currency, price] = *priced->BuyInfo().currencyCost.begin();
    // The expected price further down is spelled with the member Hard, which is right just for
    // this currency.
    ASSERT_EQ(currency, database->HardCurrencyData()->id);
    const auto billing =
        *std::ranges::find_if(packs, [](const auto& pack) { return pack->BuyInfo().IsIap(); });
    const auto offer = *database->Offers().begin();
    // A copy, so that clearing its cost makes this deal free and leaves the profile's own deal as
    // it was.
    DailyDeals::DailyDeal freeDeal = profile->dailyDeals.deals.at(0);
    freeDeal.buyInfoCurrency.clear();
    // Tiers count from zero: tier 1 is the entry tiers.data.at(1) and gives the name
    // piggy_bank_tier_1. The end of the test changes stored and expects bank to follow, so the two
    // must stay tied.
    std::optional<PiggyBank::PiggyBankInfo> stored = PiggyBank::PiggyBankInfo{.tier = 1};
    PiggyBank bank(stored);
    const auto& tiers = database->GetPiggyBankData().piggyBankConfigs;

    const Json contents =
        Json::Parse(GetStoreContents({priced, billing}, {freeDeal}, {offer}, bank, store.get(), *database));
    // Builds a whole entry, so comparing with it also catches a member too many or too few.
    const auto member = [](Json price, std::string name, std::string category) {
        return Json::Object({{"Price", std::move(price)}, {"Name", std::move(name)}, {"Category", category}});
    };
    const auto tier = [&](const std::string& sku) {
        return std::to_string(store->FindIapId(sku)->ExpectedPriceTier());
    };
    EXPECT_EQ(contents.At(priced->id.ToString()),
              member(Json::Object({{"Hard", price}}), priced->name, std::string(EnumName(priced->category))));
    const std::string& sku = billing->BuyInfo().productSku;
    EXPECT_EQ(contents.At(billing->id.ToString()),
              member(Json::Object({{"IAP", Json::Object({{"ExpectedTier", tier(sku)}, {"SKU", sku}})}}),
                     billing->name, std::string(EnumName(billing->category))));
    EXPECT_EQ(contents.At(offer->id.ToString()).At("Category"), Json("Offer"));
    EXPECT_EQ(contents.At(freeDeal.id.ToString()),
              member(Json::Object({{"Free", 0}}), freeDeal.id.ToString(), "Daily"));
    const std::string& bankSku = tiers.data.at(1).sku;
    EXPECT_EQ(
        contents.At(database->PiggybankPack()->id.ToString()),
        member(Json::Object({{"IAP", Json::Object({{"ExpectedTier", tier(bankSku)}, {"SKU", bankSku}})}}),
               "piggy_bank_tier_1", "PiggyBank"));
    // Two packs, one deal, one offer and the bank.
    EXPECT_EQ(contents.Size(), 5u);

    // A tier that the configuration does not have leaves the bank out rather than reading past the end.
    stored->tier = static_cast<int>(tiers.data.size());
    EXPECT_EQ(Json::Parse(GetStoreContents({}, {}, {}, bank, store.get(), *database)).Size(), 0u);
}

TEST_F(PlayerServicesTest, RealMoneyIsAttributedByItsTierAndAMilestoneOnlyOnce) {
    const auto social = std::make_shared<FacebookSDKWrapper>();
    social->Init();
    Step();
    VelkorAnalytics reporting(social);
    // The tiers sit on both sides of each boundary: 4 is reported as low, 5 and 24 as mid, 25 as
    // high, each after the general purchase token. The car milestone is reached in all four rounds
    // but tracked in the first alone, which makes 4 * 2 + 1 = 9 tokens.
    for (const int tier : {4, 5, 24, 25}) {
        reporting.PurchaseIap(tier, "gems");
        reporting.CarUnlocked({}, 2);
    }

    std::vector<std::string> tracked;
    for (const NativeCall& call : Service<NativeBridge>().Calls("attribution", "trackEvent"))
        tracked.push_back(call.arguments.at(0).AsString());
    const auto& tokens = analytics::Tokens();
    EXPECT_EQ(tracked, (std::vector{tokens.purchase, tokens.lowPurchase, tokens.unlockCar2, tokens.purchase,
                                    tokens.midPurchase, tokens.purchase, tokens.midPurchase, tokens.purchase,
                                    tokens.highPurchase}));
    // Index 3 is the fourth purchase, whose tier of 25 is passed on as the amount in dollars.
    EXPECT_EQ(Json::Array(Service<NativeBridge>().Calls("social", "logPurchase").at(3).arguments),
              Json::Parse(R"([25, "USD", {"velkor_purchase_sku": "gems"}])"));
}

TEST_F(PlayerServicesTest, RemindersRespectTheNightAndFollowTheCurrentProfile) {
    device.bootTime = DateTime(2024, 5, 6, 21, 58);
    // A pointer to the pointer, so that the test can swap the profile behind the getter after the
    // notifications were set up.
    auto profile = std::make_shared<std::shared_ptr<PrivateProfile>>(MakeProfile());
    // The object is gone at the end of this statement, yet the pause below schedules anew. What
    // Initialize hooks up must therefore not rely on the object staying alive.
    VelkorNotifications([profile] { return *profile; }).Initialize();
    EXPECT_EQ(Pending().size(), 8u);

    *profile = MakeProfile();
    Stage(**profile,
          [&](PlayerLedger player) { player.record.dailyDeals.refreshAt = device.bootTime.AddHours(1); });
    // Pausing schedules again from the new profile. Counted from 21:58, 10 h 2 min is 08:00 the
    // next morning and 21 h 2 min is 19:00 the next evening; the deals refresh after one hour, at
    // 22:58, and keep their own time.
    world.PauseChanged(true);
    EXPECT_EQ(Pending().at("notification_car_refuel"), (10 * 60 + 2) * 60);
    EXPECT_EQ(Pending().at("notification_race_time"), (21 * 60 + 2) * 60);
    EXPECT_EQ(Pending().at("notification_daily_deals"), 3600);
    world.PauseChanged(false);
    EXPECT_EQ(Pending().size(), 8u);
}

TEST_F(PlayerServicesTest, ADeviceBelowTheLowestSdkLevelGetsNoNotifications) {
    ModuleData::Load<NotificationsData>().config.minSdkVersion = 30;
    // One level below the minimum. Neither starting nor pausing may reach the native component,
    // not even to clear it.
    device.sdkLevel = 29;
    VelkorNotifications([] { return MakeProfile(); }).Initialize();
    world.PauseChanged(true);
    EXPECT_TRUE(Service<NativeBridge>().Calls(Notifications::NativeComponent).empty());
}

TEST_F(PlayerServicesTest, EmojisAreTakenOutOfNotificationsOnlyWhereTheSystemIsTooOld) {
    // Level 22 loses its emojis and 23 keeps them. Only the emoji goes: the space after Race
    // stays, and the text on both sides of the one in the message closes up.
    for (const auto& [level, title, message] :
         {std::tuple{22, "Race ", "Go!"}, std::tuple{23, "Race 🏆", "Go💪!"}}) {
        device.sdkLevel = level;
        GameNotification note{.message = "Go💪!", .title = "Race 🏆"};
        VelkorNotifications::SanitizeNotification(note);
        EXPECT_EQ(note.title, title) << level;
        EXPECT_EQ(note.message, message) << level;
    }
}

TEST_F(PlayerServicesTest, TheGameAsksForARatingAfterAPodiumAtMostFourTimes) {
    std::vector<int> askedAfter;
    for (int race = 1; race <= 40; ++race) {
        // A new session for each race, so the count of races and of questions asked has to outlast
        // the object.
        VelkorRateMe session(sink);
        // Race 10 ends in fourth place, off the podium, and the first question comes one race
        // later. The next follow five races apart, at 16, 21 and 26; after these four, the
        // remaining 14 podiums bring none.
        session.OnRaceFinished(race == 10 ? 4 : 3);
        if (!session.ShouldDisplayRateMePopUp()) continue;
        session.OnPopUpDisplayed();
        askedAfter.push_back(race);
    }
    EXPECT_THAT(askedAfter, testing::ElementsAre(11, 16, 21, 26));

    Service<RemoteConfig>().UpdateLocalConfig(R"({"RateMeOverride": {"FilterBadReviews": true}})");
    VelkorRateMe(sink).OnRatingAccepted(3);
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), "");
    StorePageData& page = ModuleData::Load<StorePageData>();
    ASSERT_EQ(page.platform, "linux");
    EXPECT_EQ(page.appLink, "") << "this build has no page of its own, and opens none";
    VelkorRateMe(sink).OnRatingAccepted(4);
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), "");
    // Load gave a reference to the shared page data, so a session made after this change sees the
    // link, and the same rating of 4 now opens it.
    page.appLink = "https://velkor.test/page";
    VelkorRateMe(sink).OnRatingAccepted(4);
    EXPECT_EQ(Service<UrlOpener>().LastOpened(), page.appLink) << "the platform's page, not a phone store's";
}

}  // namespace
}  // namespace velkor
