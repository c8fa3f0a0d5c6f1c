/*
 * Opens the store screen over an offline game and checks its sections, tiles, pop-ups, scrolling
 * and texts. The fixture owns the clock, and the wall clock reads it, so dates stand still until a
 * test moves them. A test first stages the profile or the server's replies, then calls Open, and
 * then lets frames run with Step or Pass before it looks at the view. Other tests need no screen
 * and call the controller's static text helpers directly.
 */
#include "data/config_database.h"
#include "engine/allocation/allocation_count.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/io/json_mapping.h"
#include "metagame/profile/private_profile.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/store_controller.h"
#include "screens/store/store_tiles.h"
#include "screens/store/store_utils.h"
#include "store/store.h"
#include "tests/data/catalogue.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/localization/localization_manager.h"

namespace velkor {
namespace {

// Canned replies are stored and requests are counted under this same key, so both have to use one
// spelling.
constexpr const char* GetDailyDeals = "metagame.shopHandler.getDailyDeals";

/// A tile of nothing that the store sells.
struct StrayTile final : IStoreItem {
    UniqueId PackId() const override { return id; }
    std::function<void()> OnBuy() override {
        return [] {};
    }
    // Random, so it matches no pack, yet open to change: a test can give the tile the id of a real
    // pack.
    UniqueId id = UniqueId::Generate();
};

/// The store over the offline player, whose deals the server renews as `deals` says.
class StoreScreen : public ScreenTest {
protected:
    StoreScreen() {
        // Members are initialised before the constructor's body runs, so `clock` already holds its
        // date when the source is installed. The source reads it anew at each call.
        Service<WallClock>().SetSource([this] { return clock; });
        const auto& iaps = game.configDatabase->Iaps();
        // Replaces the game's store before a test can call Open, with the pack ids taken from the
        // same configuration that the tests read.
        game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                             Iap::TextPairs(), Store::IapIds(iaps.begin(), iaps.end()));
    }
    // Runs before the base class is torn down, while `game` still exists.
    ~StoreScreen() override { game.store->OnDestroy(); }

    StoreController& Open() {
        // Each call makes a fresh controller and lets go of the fixture's earlier one, which is
        // why the tests that open the store in a loop dismiss it first.
        store = std::dynamic_pointer_cast<StoreController>(
            factory.CreateStore("Test", std::nullopt, std::nullopt));
        store->Present(false);
        Step(5);
        return *store;
    }

    /// The server's next daily deals.
    void RenewWith(std::vector<DailyDeals::DailyDeal> deals, DateTime refreshAt) {
        // Starts from the standard replies and swaps a single one, so other requests are answered
        // as before. The deals come by value, so a caller can go on using its own list.
        CannedReplies replies = OfflineMetagameClient::StandardReplies();
        DailyDealsResponse reply{.code = "200", .deals = {std::move(deals), refreshAt}};
        replies[GetDailyDeals] = ToJsonText(reply);
        ConnectTo(std::move(replies));
    }

    // Looked up at each call and usable only after Open, since `store` is null until then. Tests
    // that depend on the section check the pointer first.
    StoreDivisor* Daily() const { return store->GetView().FindSection("Daily"); }
    DateTime Now() const { return clock; }
    /// The dates of deals and count-downs move only with this.
    void Pass(double seconds) {
        // The clock moves before the frame runs, so each frame sees its new time. The length is
        // rounded up to whole frames: Pass(frameSeconds) runs exactly one. Step alone leaves the
        // dates where they are.
        for (double passed = 0.0; passed < seconds; passed += frameSeconds) {
            clock = clock.AddSeconds(frameSeconds);
            Step();
        }
    }

    DateTime clock = DateTime(2026, 6, 1);

    std::shared_ptr<StoreController> store;
};

TEST_F(StoreScreen, ARenewalWithoutDealsEmptiesAndHidesTheDailySectionAndOneWithDealsFillsItAgain) {
    PrivateProfile& profile = Profile();
    ASSERT_FALSE(profile.dailyDeals.deals.empty());
    const auto kept = profile.dailyDeals.deals;
    // Due in one second: the store still opens with the old deals, and the two seconds passed
    // below take it over the date.
    Stage(profile, [&](PlayerLedger player) { player.record.dailyDeals.refreshAt = Now().AddSeconds(1); });
    RenewWith({}, Now().AddHours(6));
    Open();
    ASSERT_TRUE(Daily());
    EXPECT_EQ(store->GetView().DailyDeals().size(), kept.size());

    Pass(2.0);
    EXPECT_TRUE(profile.dailyDeals.deals.empty());
    EXPECT_TRUE(store->GetView().DailyDeals().empty());
    EXPECT_FALSE(Daily()->Owner().IsActive());
    EXPECT_EQ(Daily()->RefreshAt(), profile.dailyDeals.refreshAt);

    // The header asks again only once the new time has passed, and after its back-off.
    RenewWith(kept, Now().AddHours(6));
    // The empty reply moved the date six hours ahead in the profile and in the header, so both are
    // set back to now.
    Stage(profile, [&](PlayerLedger player) { player.record.dailyDeals.refreshAt = Now(); });
    Daily()->SetNewRefreshAtTime(Now());
    // The empty reply also switched the section off, so it is switched on by hand before time
    // passes. Five seconds then outlast the first back-off, which another test measures at two.
    Daily()->Owner().SetActive(true);
    Pass(5.0);
    EXPECT_EQ(store->GetView().DailyDeals().size(), kept.size());
    EXPECT_TRUE(Daily()->Owner().IsActive());
}

TEST_F(StoreScreen, EveryDealThatTheServerCanDrawHasATile) {
    PrivateProfile& profile = Profile();
    Stage(profile, [&](PlayerLedger player) {
        auto& deals = player.record.dailyDeals.deals;
        // Clearing first leaves one deal for each option of the pool and nothing else, so the two
        // counts below can be compared directly.
        deals.clear();
        for (const auto& option : game.configDatabase->GetBackendConfig().dailyDeals.pool)
            deals.push_back({option.price, option.reward, option.amount, option.id});
    });
    Open();
    // A deal without one takes a place of the day that the player can neither see nor buy.
    EXPECT_EQ(store->GetView().DailyDeals().size(), profile.dailyDeals.deals.size());
}

TEST_F(StoreScreen, AKitChestTileShowsEachKitsBadgeOnceBesideItsKit) {
    Open();
    StoreDivisor* section = store->GetView().FindSection("ChestUpgradeKit");
    ASSERT_TRUE(section);
    const auto tiles = section->Owner().GetComponentsInChildren<PackItem>();
    ASSERT_FALSE(tiles.empty());
    for (const PackItem* tile : tiles) {
        ASSERT_TRUE(tile->_imageUpgradeKitBadge1->Owner().IsActiveInHierarchy());
        const std::string& badge = tile->_imageUpgradeKitBadge1->SpriteName();
        int shown = 0;
        // Counts the visible pictures in the tile that show the badge's sprite. The badge itself
        // makes one; a second would be the same sprite drawn again elsewhere on the tile. Hidden
        // pictures do not count.
        for (const Picture* picture : tile->Owner().GetComponentsInChildren<Picture>())
            if (picture->Owner().IsActiveInHierarchy() && picture->SpriteName() == badge) ++shown;
        EXPECT_EQ(shown, 1) << tile->_title->Text() << ": " << badge;
    }
}

/// The tiles whose price button does not keep inside the panel's margin: as far from its foot as from its
/// side, where the content's padding puts it.
template <class Tile>
std::vector<std::string> ButtonsOffTheirTiles(const SceneObject& root) {
    // Collects titles instead of asserting, so a single failure names all the tiles at fault.
    std::vector<std::string> faults;
    for (const Tile* tile : root.GetComponentsInChildren<Tile>()) {
        if (!tile->buyButton->Owner().IsActiveInHierarchy()) continue;
        const Rect panel = tile->GetRect().WorldBounds();
        const Rect button = UIRect::Of(tile->buyButton->Owner()).WorldBounds();
        // The gap on the left sets the margin that the foot has to match, with y growing upwards.
        // With a gap of 20 at the side, the button must start at least 19.5 above the panel's
        // foot; the half unit absorbs rounding. A button that sits higher than that also passes.
        const float margin = button.Min().x - panel.Min().x;
        if (margin < 0.0f || button.Max().x > panel.Max().x || button.Max().y > panel.Max().y ||
            button.Min().y - panel.Min().y < margin - 0.5f)
            faults.push_back(tile->_title->Text());
    }
    return faults;
}

TEST_F(StoreScreen, EveryTilesPriceButtonKeepsInsideItsTilesMarginInEachLanguage) {
    for (const char* language : {"en", "es"}) {
        // The language is set before Open, so the tiles are built with its texts and the buttons
        // are measured around them.
        LocalizationManager::Start(language);
        Open();
        Step(5);
        const SceneObject& view = store->GetView().Owner();
        EXPECT_THAT(ButtonsOffTheirTiles<PackItem>(view), testing::IsEmpty()) << language;
        EXPECT_THAT(ButtonsOffTheirTiles<DailyDealUpgradeKitSCPackItem>(view), testing::IsEmpty())
            << language;
        store->Dismiss();
        Step(2);
    }
}

TEST_F(StoreScreen, ATapOnATileOfNothingForSaleDoesNothing) {
    Open();
    StrayTile stray;
    store->OnClick(stray);
    Step(3);
    EXPECT_FALSE(store->IsBuying());
    EXPECT_FALSE(uiContext.popUpManager->IsShowing());
}

TEST_F(StoreScreen, ADoublePressOnThePiggyTileOpensOnePopUpAndItOpensAgainOnceClosed) {
    const auto& piggyBank = game.configDatabase->PiggybankPack();
    ASSERT_TRUE(piggyBank);
    Open();
    PopUpManager& popUps = *uiContext.popUpManager;
    StrayTile tile;
    // With the piggy bank's id, this plain tile opens the pop-up: the click goes by PackId and not
    // by the tile's type.
    tile.id = piggyBank->id;
    store->OnClick(tile);
    Step(3);
    // Holding this pointer keeps the first pop-up alive after it closes, so a new one cannot be
    // created at the same address and the last comparison means what it says.
    const auto first = popUps.Peek();
    ASSERT_TRUE(first);
    store->OnClick(tile);
    Step(3);
    EXPECT_EQ(popUps.Peek(), first);
    // Closes one pop-up. Had the second press stacked another, something would still be showing.
    popUps.Back();
    Step(3);
    EXPECT_FALSE(popUps.IsShowing()) << "a second piggy pop-up was stacked under the first";

    store->OnClick(tile);
    Step(3);
    EXPECT_TRUE(popUps.IsShowing());
    EXPECT_NE(popUps.Peek(), first);
}

TEST_F(StoreScreen, ScrollingMovesSmoothlyAndAllocatesNothingOnceTheTilesExist) {
    Open();
    ScrollView& scroll = *store->GetView().scrollView;
    // Both drags, 200 and 400, and their glides need this room. At the end of the range the offset
    // could not go on, and the checks on the steps would measure the limit instead of the glide.
    ASSERT_GT(scroll.MaxOffset(), 1000.0f) << "the sections reach well beyond the screen";
    // Where allocations are not counted, only the checks on them are skipped; those on the
    // movement still run.
    const bool counted = AllocationsCounted();
    if (counted) ASSERT_GT(AllocationCount(), 0u) << "the count is kept";
    std::vector<float> offsets;
    // The watcher below pushes into these lists during the frames it measures. Without the
    // reserve, their growth would be counted as allocations of the screen. The capacity has to
    // cover the frames between two clears.
    offsets.reserve(400);
    std::vector<uint64_t> allocations;
    allocations.reserve(400);
    // Samples at the end of the frame, after that frame's movement. The subscription is held in a
    // variable so that it lasts through both drags.
    const Subscription watching = world.On(Phase::EndOfFrame).Subscribe([&] {
        offsets.push_back(scroll.Offset());
        allocations.push_back(AllocationCount());
    });
    // A first drag, for whatever a first drag makes once.
    const Vector2 middle = UIRect::Of(scroll.Owner()).WorldCenter();
    ui.Drag(middle, middle - Vector2{200.0f, 0.0f}, 10);
    Run(3.0);

    // Drops the samples of the first drag but keeps the reserved capacity, so recording still
    // allocates nothing.
    offsets.clear();
    allocations.clear();
    constexpr int DragFrames = 20;
    ui.Drag(middle, middle - Vector2{400.0f, 0.0f}, DragFrames);
    Run(3.0);
    if (counted) {
        EXPECT_EQ(allocations.back() - allocations.front(), 0u);
        // The check above compares the ends of the run; this one names the frame in which the
        // count rose.
        for (size_t frame = 1; frame < allocations.size(); ++frame)
            EXPECT_EQ(allocations[frame], allocations[frame - 1]) << frame;
    }

    // Under the finger it moves as the finger does; let go, it glides on and slows down without a stop or a
    // leap.
    std::vector<float> steps;
    for (size_t frame = 1; frame < offsets.size(); ++frame)
        steps.push_back(offsets[frame] - offsets[frame - 1]);
    // Takes the first of the largest steps as the turning point. The finger moves 400 over 20
    // frames, 20 a frame, so equal steps may follow it; they pass, as a step may equal the one
    // before. From there on the steps may only shrink, without turning back, and 0.01 allows for
    // float rounding.
    const auto released = std::ranges::max_element(steps) - steps.begin();
    for (size_t frame = released + 1; frame < steps.size(); ++frame) {
        EXPECT_GE(steps[frame], 0.0f) << frame;
        EXPECT_LE(steps[frame], steps[frame - 1] + 0.01f) << frame;
    }
    // At least 360 of the 400 dragged must arrive as scrolling; the glide may add to it.
    EXPECT_GT(offsets.back() - offsets.front(), 400.0f * 0.9f);
}

TEST_F(StoreScreen, SectionsFollowTheirOrderAndTheDealsPutFreeOnesFirstThenTheCheapest) {
    Open();
    std::vector<std::string> names;
    const StoreModel model = store->GetViewModel();
    for (const auto& [name, section] : model.Divisors) names.push_back(name);
    ASSERT_TRUE(model.Divisors.contains("Daily"));
    std::vector<std::string> order{"Offer",           "PiggyBank", "Daily", "ChestBlueprint",
                                   "ChestUpgradeKit", "Soft",      "Hard"};
    // Takes out of the expected list the sections that the model does not have, so the order of
    // those present is judged. A section unknown to the list stays in `names` and fails the
    // comparison.
    std::erase_if(order, [&](const std::string& name) { return std::ranges::count(names, name) == 0; });
    EXPECT_EQ(names, order) << "and nothing else, such as the packs of names";

    const auto& deals = model.Divisors.at("Daily").Packs;
    for (size_t index = 1; index < deals.size(); ++index) {
        const auto& earlier = static_cast<const StoreModel::DailyDeal&>(*deals[index - 1]);
        const auto& later = static_cast<const StoreModel::DailyDeal&>(*deals[index]);
        // Compares two flags: it fails only when a priced deal comes before a free one.
        EXPECT_TRUE(earlier.IsFree >= later.IsFree);
        if (earlier.IsFree == later.IsFree) EXPECT_LE(std::stoi(earlier.Price), std::stoi(later.Price));
    }
}

TEST_F(StoreScreen, DealsSortByTheAmountOfTheirPriceAndNotByItsShownText) {
    const UniqueId coins = game.configDatabase->SoftCurrencyData()->id;
    // Each deal gets an id of its own, by which the sorted tiles are matched to the deals below.
    const auto deal = [&](std::vector<GenericCurrency> price) {
        return DailyDeals::DailyDeal{
            price, {.id = coins, .amount = 10, .type = RewardType::Soft}, 1, UniqueId::Generate()};
    };
    // "1,200" read back as a number is 1; the tile shows it so all the same.
    const std::vector<DailyDeals::DailyDeal> deals = {deal({{coins, 1200}}), deal({{coins, 900}}), deal({}),
                                                      deal({{coins, 25}})};
    Stage(Profile(), [&](PlayerLedger player) { player.record.dailyDeals.deals = deals; });
    Open();
    const StoreModel model = store->GetViewModel();
    const auto& tiles = model.Divisors.at("Daily").Packs;
    std::vector<UniqueId> order;
    for (const auto& tile : tiles) order.push_back(tile->Id);
    // The deal without a price leads, then 25, 900 and 1200. Sorted as text, "1,200" would come
    // before "25".
    EXPECT_EQ(order, (std::vector{deals[2].id, deals[3].id, deals[1].id, deals[0].id}));
    EXPECT_EQ(tiles.back()->Price, "1,200");
}

TEST_F(StoreScreen, TheDailyDealsReachAtLeastAsFarAsTheirHeaderWithAnyNumberOfDeals) {
    PrivateProfile& profile = Profile();
    const auto& pool = game.configDatabase->GetBackendConfig().dailyDeals.pool;
    ASSERT_GE(pool.size(), 3u);
    // Far enough ahead that no renewal replaces the staged deals while the widths are measured.
    Stage(profile, [&](PlayerLedger player) { player.record.dailyDeals.refreshAt = Now().AddHours(23); });
    for (size_t count : {1u, 2u, 3u}) {
        SCOPED_TRACE(count);
        Stage(profile, [&](PlayerLedger player) {
            auto& deals = player.record.dailyDeals.deals;
            deals.clear();
            // Takes the first `count` options, up to pool[2], hence the check above that the pool
            // has at least three.
            for (size_t i = 0; i < count; ++i)
                deals.push_back({pool[i].price, pool[i].reward, pool[i].amount, pool[i].id});
        });
        Open();
        Step(5);
        ASSERT_TRUE(Daily());
        // Measured at the end of the countdown's text, which is compared with the right edge of
        // the tiles' area.
        const float headerEnd = Daily()->_refreshIn->InkBounds().Max().x;
        const float tilesEnd = Daily()->tiles->WorldBounds().Max().x;
        EXPECT_GE(tilesEnd, headerEnd);
        // Wider than the header only by what a count-down's digits may still need.
        EXPECT_LT(tilesEnd - headerEnd, 120.0f);
        store->Dismiss();
        Step(2);
    }
}

TEST_F(StoreScreen, ADiscountBadgeTruncatesItsPercentage) {
    StorePackData pack;
    // A pack that has received no configuration has no discount to show.
    EXPECT_EQ(StoreController::GetPackDiscount(pack), std::nullopt);
    // Rounding would turn 0.129 into 13% and 0.999 into 100%; cutting off the fraction gives 12%
    // and 99%, so a badge does not promise more than the pack gives.
    for (const auto& [discount, shown] : {std::pair{0.25f, "25% OFF"}, std::pair{0.129f, "12% OFF"},
                                          std::pair{0.255f, "25% OFF"}, std::pair{0.999f, "99% OFF"}}) {
        PackConfig config;
        config.attributes.discount = discount;
        pack.ReceiveData(config);
        EXPECT_EQ(StoreController::GetPackDiscount(pack), shown) << discount;
    }
}

TEST_F(StoreScreen, TheDailyHeaderAsksAgainAfterTwoThenFourThenEightSeconds) {
    // A server whose deals are always already due for renewal.
    const auto client = std::make_shared<ScriptedMetagameClient>();
    // Each reply dates the next renewal an hour back, so the deals are due again as soon as they
    // arrive, and the header's own back-off is all that spaces the requests.
    DailyDealsResponse reply{.code = "200",
                             .deals = {game.privateProfile->dailyDeals.deals, Now().AddHours(-1)}};
    client->SetReply(GetDailyDeals, ToJsonText(reply));
    game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
    // The profile is overdue too, so the first request does not have to wait for a date.
    Stage(Profile(), [&](PlayerLedger player) { player.record.dailyDeals.refreshAt = Now().AddHours(-1); });
    Open();
    std::vector<double> asked;
    // The requests fall at about 0, 2, 6 and 14 seconds. The next wait would be longer still, so
    // 15.5 seconds take in the fourth and no fifth.
    for (double second = 0.0; second < 15.5; second += frameSeconds) {
        if (client->Count(GetDailyDeals) > asked.size()) asked.push_back(second);
        Pass(frameSeconds);
    }
    ASSERT_EQ(asked.size(), 4u) << "at once, then after each wait";
    // Times are noted once a frame, so a wait can be off by a frame or so; 0.1 covers that.
    for (const auto& [index, wait] : {std::pair{1, 2.0}, std::pair{2, 4.0}, std::pair{3, 8.0}})
        EXPECT_NEAR(asked[index] - asked[index - 1], wait, 0.1) << index;
}

TEST_F(StoreScreen, ADealOfBlueprintsAsksToBuyBlueprintsAndNotTheCar) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto deal = [](std::string_view currency, int amount) {
        // Only the reward is filled in, because the title is made from its currency and amount.
        return DailyDeals::DailyDeal{.rewards = {.id = catalogue::CurrencyId(currency), .amount = amount}};
    };
    // The same currency with 5 and with 1 tells the plural from the singular. Coins keep their
    // name whatever the amount, and the amount is not part of the title.
    for (const auto& [currency, amount, title] :
         {std::tuple{"blueprint_rally", 5, "Tundra Evo blueprints"},
          std::tuple{"blueprint_rally", 1, "Tundra Evo blueprint"}, std::tuple{"coins", 1000, "Coins"}})
        EXPECT_EQ(StoreController::DealTitle(database, deal(currency, amount)), title)
            << currency << " " << amount;
}

// Spanish names begin with a common noun, which a sentence writes in lower case; tiles and titles keep
// the name as the catalogue gives it.
TEST_F(StoreScreen, ADealsConfirmationReadsAsASentenceInEachLanguage) {
    const ConfigDatabase& database = *game.configDatabase;
    const DailyDeals::DailyDeal deal{
        .rewards = {.id = catalogue::CurrencyId("blueprint_coupe"), .amount = 4}};
    for (const auto& [language, title, message] :
         {std::tuple{"en", "Sirocca S blueprints", "Buy x4 Sirocca S blueprints?"},
          std::tuple{"es", "Planos del Sirocca S", "¿Comprar x4 planos del Sirocca S?"}}) {
        LocalizationManager::Start(language);
        EXPECT_EQ(StoreController::DealTitle(database, deal), title) << language;
        // The message changes the case by language: the Spanish "Planos" becomes "planos" after
        // "x4", while the English name starts with the car's and keeps its capital.
        EXPECT_EQ(StoreController::DealConfirmationMessage(database, deal), message) << language;
    }
    // Still in Spanish, the loop's last language. "Ñ" takes more than one byte in UTF-8, so
    // lowering only the first byte would not do; "RS Pro" begins with an abbreviation and stays as
    // it is.
    for (const auto& [name, inSentence] : {std::pair{"Ñandú del Pika RS", "ñandú del Pika RS"},
                                           std::pair{"Monedas", "monedas"}, std::pair{"RS Pro", "RS Pro"}})
        EXPECT_EQ(StoreUtils::InSentence(name), inSentence);
    // "Coins" keeps its capital in English where "Monedas" lost it in Spanish, so the rule follows
    // the current language.
    LocalizationManager::Start("en");
    EXPECT_EQ(StoreUtils::InSentence("Coins"), "Coins");
}

TEST_F(StoreScreen, ThePiggyBankTilesInformationButtonExplainsThePiggyBank) {
    Open();
    // With nothing showing beforehand, the pop-up found below must come from the click.
    ASSERT_FALSE(uiContext.popUpManager->IsShowing());
    store->GetView().OnClickPiggyBankInfo();
    Step(2);
    // The cast gives null for a pop-up of another type, so this checks which one opened and not
    // merely that one did.
    EXPECT_NE(std::dynamic_pointer_cast<PiggyBankInfoPopUpController>(uiContext.popUpManager->Peek()),
              nullptr);
}

}  // namespace
}  // namespace velkor
