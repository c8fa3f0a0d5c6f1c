#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/wall_clock.h"
#include "engine/io/json_mapping.h"
#include "engine/io/user_folders.h"
#include "foundation/module_data.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "platform/billing/billing_stand_in.h"
#include "platform/system/player_storage.h"
#include "rehearsal/first_time_flow_skip.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/store_controller.h"
#include "store/iap/iap.h"
#include "store/iap/iap_impl.h"
#include "store/store.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using Outcome = BillingStandIn::Outcome;

/// Every tile of the store, found under its view.
void CollectTiles(SceneObject& object, std::vector<IStoreItem*>& tiles) {
    if (auto* pack = object.GetComponent<PackItem>()) tiles.push_back(pack);
    if (auto* kit = object.GetComponent<DailyDealUpgradeKitSCPackItem>()) tiles.push_back(kit);
    for (SceneObject* child : object.Children()) CollectTiles(*child, tiles);
}

Button& BuyButtonOf(IStoreItem& tile) {
    if (auto* pack = dynamic_cast<PackItem*>(&tile)) return *pack->buyButton;
    return *dynamic_cast<DailyDealUpgradeKitSCPackItem&>(tile).buyButton;
}

/// A new player of the backend in this process, in the store; both run on the virtual clock.
class StoreScreenTest : public WorldTest {
public:
    StoreScreenTest() {
        UsePlayerStorage(world, UserFolders::Under(folder.Path()));
        backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path()});
        client = &GameClient::Start();
        app = &App::Start(*client,
                          {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, backend->Port())}});
        const auto atHome = [this] {
            return Screens().CurrentState() == GameStateId::Home && Screens().State().Active() &&
                   !PopUps().IsShowing();
        };
        // A new player starts with the tutorial races, which these tests skip.
        EXPECT_TRUE(RunUntil([&] { return atHome() || client->Game().clientMatch != nullptr; }, 120.0));
        if (!atHome()) SkipFirstTimeFlow(*client, backend->Backend());
        EXPECT_TRUE(RunUntil(atHome, 120.0));
        EXPECT_TRUE(RunUntil([this] { return Game().store->CanMakePayments(); }));
        Give({{Soft(), 100000}, {Hard(), 2000}});
        Reconnect();
    }

    /// The game hears of what the server changed as it hears of any change there: it connects again, and
    /// home greets the player with pop-ups, which these tests put away.
    void Reconnect() {
        const Task<> reconnected = app->LoadMenu({.forceReconnect = true});
        EXPECT_TRUE(RunUntil([&] { return reconnected.IsDone(); }, 120.0));
        EXPECT_TRUE(RunUntil([&] {
            if (PopUps().IsShowing()) PopUps().ClearStack();
            return Screens().CurrentState() == GameStateId::Home && Screens().State().Active() &&
                   !PopUps().IsShowing();
        }));
        EXPECT_TRUE(RunUntil([this] { return Game().store->CanMakePayments(); }));
    }

    GameContext& Game() const { return client->Game(); }
    /// Made by the game's start, which brings its own native bridge.
    BillingStandIn& Billing() const { return Service<BillingStandIn>(); }
    Navigator& Screens() const { return *client->UI().navigator; }
    PopUpManager& PopUps() const { return *client->UI().popUpManager; }
    const PrivateProfile& Profile() const { return *Game().privateProfile; }
    const ConfigDatabase& Catalogue() const { return *Game().configDatabase; }
    UniqueId Hard() const { return Catalogue().HardCurrencyData()->id; }
    UniqueId Soft() const { return Catalogue().SoftCurrencyData()->id; }

    /// What the server has written down for the player.
    /// How far the server's count runs ahead of the game's, which the first-time flow may leave apart.
    int Ahead(UniqueId currency) const {
        return Stored(currency) - Profile().userWallet.GetCurrencyAmount(currency);
    }

    int Stored(UniqueId currency) const {
        const auto stored = backend->Backend().Store().FindByPublicId(Profile().publicId);
        return UserWallet::AmountIn(stored->record.profile.wallet.currencies, currency);
    }

    StoreController& OpenStore() {
        Screens().PushState(GameStateId::Store, std::make_shared<StoreStateParams>("Test"), true);
        EXPECT_TRUE(RunUntil(
            [this] { return Screens().CurrentState() == GameStateId::Store && Screens().State().Active(); }));
        Run(1.0);  // for the transition to uncover it
        return *Current();
    }

    /// Null away from the store.
    StoreController* Current() const {
        const auto* state = dynamic_cast<AGameState*>(&Screens().State());
        return state ? state->FindController<StoreController>().get() : nullptr;
    }

    std::vector<IStoreItem*> Tiles() const {
        std::vector<IStoreItem*> tiles;
        CollectTiles(Current()->GetView().Owner(), tiles);
        return tiles;
    }

    IStoreItem& TileOf(UniqueId id) const {
        for (IStoreItem* tile : Tiles())
            if (tile->PackId() == id) return *tile;
        throw std::logic_error("no such tile");
    }

    template <class T>
    T* Shown() const {
        return dynamic_cast<T*>(PopUps().Peek().get());
    }

    /// Two presses in one frame, as a hasty thumb gives them.
    void DoublePress(IStoreItem& tile) {
        Button& button = BuyButtonOf(tile);
        button.Clicked();
        button.Clicked();
        Step();
    }

    void Answer(ConfirmationPopUpController& confirmation, bool yes) {
        confirmation.GetView().OnResult(yes);
        Step();
    }

    /// Says yes to what is asked and closes what is told, until nothing is shown and no purchase runs.
    int Settle() {
        int confirmations = 0;
        EXPECT_TRUE(RunUntil([&] {
            if (auto* confirmation = Shown<ConfirmationPopUpController>()) {
                ++confirmations;
                Answer(*confirmation, true);
            } else if (PopUps().IsShowing() && !Shown<ProcessingPopUpController>()) {
                PopUps().ClearStack();
            }
            const StoreController* store = Current();
            return !PopUps().IsShowing() && (!store || !store->IsBuying());
        })) << "a pop-up stays up or a purchase never ends";
        Step(10);  // for the server to hear of it
        return confirmations;
    }

    /// On the server, which the game learns of when it connects next.
    void Give(std::initializer_list<CurrencyReward> amounts) {
        OnServer([&](PlayerLedger player) {
            for (const CurrencyReward& amount : amounts) player.ApplyReward(amount);
        });
    }

    void OnServer(const std::function<void(PlayerLedger)>& change) {
        MetagameBackend& server = backend->Backend();
        const auto player = server.FindPlayer(Profile().publicId);
        change(PlayerLedger{player->record.profile, server.Catalogue()});
        server.Changed(*player);
    }

    /// How many of a deal are left, in the game and on the server; none for a deal that is gone.
    std::pair<int, int> Stock(UniqueId dealId) const {
        const auto left = [dealId](const DailyDeals& deals) {
            const auto deal = std::ranges::find(deals.deals, dealId, &DailyDeals::DailyDeal::id);
            return deal == deals.deals.end() ? 0 : deal->availableAmount;
        };
        const auto stored = backend->Backend().Store().FindByPublicId(Profile().publicId);
        return {left(Profile().dailyDeals), left(stored->record.profile.dailyDeals)};
    }

    const DailyDeals::DailyDeal* PricedDeal() const {
        for (const auto& deal : Profile().dailyDeals.deals)
            if (!deal.buyInfoCurrency.empty() && deal.availableAmount > 0 &&
                deal.rewards.type != RewardType::NoPrize)
                return &deal;
        return nullptr;
    }

    TemporaryFolder folder;
    std::unique_ptr<InProcessBackend> backend;
    GameClient* client = nullptr;
    App* app = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

TEST_F(StoreScreenTest, ADoublePressOnAnyBuyButtonBuysOnceAndAsksOnce) {
    OpenStore();
    const size_t tiles = Tiles().size();
    ASSERT_GT(tiles, 10u);
    int processing = 0;
    const Subscription counting = PopUps().EventPopUpShow.Subscribe([&](const auto& popUp) {
        if (dynamic_cast<ProcessingPopUpController*>(popUp.get())) ++processing;
    });
    for (size_t index = 0; index < tiles; ++index) {
        OpenStore();
        IStoreItem& tile = *Tiles().at(index);
        const UniqueId id = tile.PackId();
        const int soft = Profile().userWallet.GetCurrencyAmount(Soft());
        const int hard = Profile().userWallet.GetCurrencyAmount(Hard());
        const auto ahead = std::pair{Ahead(Soft()), Ahead(Hard())};
        const auto deal = std::ranges::find(Profile().dailyDeals.deals, id, &DailyDeals::DailyDeal::id);
        const bool isDeal = deal != Profile().dailyDeals.deals.end();
        const auto stock = Stock(id);
        const bool affordable =
            isDeal && (deal->buyInfoCurrency.empty() ||
                       Profile().userWallet.GetCurrencyAmount(deal->buyInfoCurrency[0].id) >=
                           deal->buyInfoCurrency[0].amount);
        processing = 0;
        DoublePress(tile);
        EXPECT_LE(Settle(), 1) << index;
        EXPECT_LE(processing, 1) << index;
        EXPECT_EQ(std::pair(Ahead(Soft()), Ahead(Hard())), ahead) << index << ": the server agrees";
        if (isDeal) {
            // One unit of the deal, sold once in the game and once on the server.
            const int sold = stock.first > 0 && affordable ? 1 : 0;
            EXPECT_EQ(Stock(id), std::pair(stock.first - sold, stock.second - sold)) << index;
            continue;
        }

        // A chest shows what it holds first, once: one step back is the store again.
        const auto pack = Catalogue().Packs().Get(id);
        if (pack && IsChest(pack->category)) {
            EXPECT_EQ(Screens().CurrentState(), GameStateId::PackChestDetails) << index;
            Await(Screens().Back());
            EXPECT_TRUE(RunUntil([this] { return Screens().CurrentState() == GameStateId::Store; }, 2.0))
                << index;
            continue;
        }
        // Whatever one purchase of it costs or gives, and not twice that.
        if (pack && !pack->BuyInfo().IsIap() && !pack->BuyInfo().currencyCost.empty()) {
            const auto& [currency, price] = *pack->BuyInfo().currencyCost.begin();
            const int before = currency == Hard() ? hard : soft;
            const int after = Profile().userWallet.GetCurrencyAmount(currency);
            EXPECT_TRUE(after == before - price || (after == before && before < price))
                << index << ": " << before << " to " << after;
        } else if (pack && pack->BuyInfo().IsIap() &&
                   pack->config->rewards.front().type == RewardType::Hard) {
            EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(Hard()),
                      hard + pack->config->rewards.front().amount)
                << index;
        }
    }
}

TEST_F(StoreScreenTest, BackFromAChestsDetailsTheStoreStandsWhereThePlayerLeftIt) {
    OpenStore();
    IStoreItem* chest = nullptr;
    for (IStoreItem* tile : Tiles()) {
        const auto pack = Catalogue().Packs().Get(tile->PackId());
        if (!chest && pack && IsChest(pack->category)) chest = tile;
    }
    ASSERT_NE(chest, nullptr);
    StoreView& view = Current()->GetView();
    ASSERT_GT(view.scrollView->MaxOffset(), 300.0f);
    view.ScrollToInstant({-300.0f, 0.0f});
    Step();
    const Vector2 left = view.GetCurrentScroll();
    ASSERT_NE(left, Vector2::Zero);

    BuyButtonOf(*chest).Clicked();
    ASSERT_TRUE(RunUntil([this] { return Screens().CurrentState() == GameStateId::PackChestDetails; }));
    Await(Screens().Back());
    ASSERT_TRUE(RunUntil(
        [this] { return Screens().CurrentState() == GameStateId::Store && Screens().State().Active(); }));
    Run(1.0);
    EXPECT_EQ(Current()->GetView().GetCurrentScroll(), left);
}

TEST_F(StoreScreenTest, AConfirmationClearedAwayIsDeclinedAndTheNextTapAsksAgain) {
    StoreController& store = OpenStore();
    const DailyDeals::DailyDeal* deal = PricedDeal();
    ASSERT_TRUE(deal);
    const UniqueId id = deal->id;
    const int available = deal->availableAmount;
    const int hard = Profile().userWallet.GetCurrencyAmount(Hard());
    const int soft = Profile().userWallet.GetCurrencyAmount(Soft());

    DoublePress(TileOf(id));
    ASSERT_TRUE(Shown<ConfirmationPopUpController>());
    PopUps().ClearStack();
    ASSERT_TRUE(RunUntil([&] { return !store.IsBuying(); }, 1.0));
    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(Hard()), hard);
    EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(Soft()), soft);
    EXPECT_EQ(PricedDeal()->availableAmount, available);

    DoublePress(TileOf(id));
    EXPECT_TRUE(Shown<ConfirmationPopUpController>());
}

TEST_F(StoreScreenTest, ADealThatRunsOutUnderItsConfirmationIsNeitherPaidNorGranted) {
    const auto wallet = [this] {
        return std::pair{Profile().userWallet.GetCurrencyAmount(Soft()),
                         Profile().userWallet.GetCurrencyAmount(Hard())};
    };
    const auto held = [this](UniqueId id) -> const DailyDeals::DailyDeal& {
        return *std::ranges::find(Profile().dailyDeals.deals, id, &DailyDeals::DailyDeal::id);
    };
    struct Case {
        const char* what;
        /// On the server, before the store opens; the deal is the one to be bought.
        std::function<void(PlayerLedger, DailyDeals::DailyDeal&)> before;
        /// While its confirmation is up.
        std::function<void(const DailyDeals::DailyDeal&)> meanwhile;
        bool toldShort;  ///< the player is told that the wallet is short, else that the purchase failed
    };
    for (const Case& change : {
             Case{"sold out", nullptr,
                  [this](const DailyDeals::DailyDeal& deal) {
                      // The deals come anew, as when the store renews them.
                      DailyDeals renewed = Profile().dailyDeals;
                      std::ranges::find(renewed.deals, deal.id, &DailyDeals::DailyDeal::id)->availableAmount =
                          0;
                      Game().Actions().TakeDailyDeals(std::move(renewed));
                  },
                  false},
             Case{"spent",
                  [](PlayerLedger player, DailyDeals::DailyDeal& deal) {
                      // Enough for one, and two in stock.
                      const GenericCurrency price = deal.buyInfoCurrency.front();
                      player.record.wallet.currencies[price.id] = price.amount;
                      deal.availableAmount = 2;
                  },
                  [this](const DailyDeals::DailyDeal& deal) {
                      // Bought once by another way, which empties the wallet; the server agrees.
                      EXPECT_TRUE(Game().Actions().BuyDailyDeal(deal).Done());
                      Step(10);
                  },
                  true},
         }) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(PricedDeal());
        const UniqueId id = PricedDeal()->id;
        if (change.before) {
            OnServer([&](PlayerLedger player) {
                auto& deals = player.record.dailyDeals.deals;
                change.before(player, *std::ranges::find(deals, id, &DailyDeals::DailyDeal::id));
            });
            Reconnect();
        }
        StoreController& store = OpenStore();
        const DailyDeals::DailyDeal shown = held(id);
        DoublePress(TileOf(shown.id));
        ASSERT_TRUE(Shown<ConfirmationPopUpController>());

        change.meanwhile(shown);
        ASSERT_TRUE(Shown<ConfirmationPopUpController>());
        const auto before = wallet();
        const auto stored = std::pair{Stored(Soft()), Stored(Hard())};
        const auto stock = Stock(shown.id);
        Answer(*Shown<ConfirmationPopUpController>(), true);
        ASSERT_TRUE(RunUntil([&] { return PopUps().IsShowing(); }, 1.0)) << "the player is told";
        EXPECT_EQ(Shown<NotEnoughCurrencyPopUpController>() != nullptr, change.toldShort);
        EXPECT_EQ(Shown<InfoPopUpController>() != nullptr, !change.toldShort);
        EXPECT_EQ(wallet(), before);
        EXPECT_EQ(held(shown.id).availableAmount, stock.first);
        EXPECT_EQ(Screens().CurrentState(), GameStateId::Store) << "no rewards are shown";
        PopUps().ClearStack();
        EXPECT_TRUE(RunUntil([&] { return !store.IsBuying(); }, 1.0));
        Step(10);
        EXPECT_EQ(std::pair(Stored(Soft()), Stored(Hard())), stored) << "the server heard nothing";
        EXPECT_EQ(Stock(shown.id), stock);
    }
}

TEST_F(StoreScreenTest, BillingSucceedsCancelsFailsOrNeverAnswersAndEachSuccessIsGrantedOnceByTheServer) {
    const auto gems =
        *std::ranges::find_if(Catalogue().Packs(), [](const auto& pack) { return pack->BuyInfo().IsIap(); });
    const int amount = gems->config->rewards.front().amount;
    StoreController& store = OpenStore();
    for (const auto [outcome, grants] :
         {std::pair{Outcome::Succeed, 1}, {Outcome::Cancel, 0}, {Outcome::Fail, 0}}) {
        Billing().outcome = outcome;
        const int stored = Stored(Hard());
        const int ahead = Ahead(Hard());
        DoublePress(TileOf(gems->id));
        Settle();
        EXPECT_EQ(Stored(Hard()), stored + grants * amount) << static_cast<int>(outcome);
        EXPECT_EQ(Ahead(Hard()), ahead) << static_cast<int>(outcome);
    }

    // A purchase that billing never answers is given up after a while: the pop-up goes, the player is told
    // that it did not complete, and the store's tiles take taps again.
    std::string paidOrder;
    const Subscription paid = Iap::Impl().PurchaseEvent.Subscribe([&](const Iap::Transaction& transaction) {
        if (transaction.success) paidOrder = transaction.id;
    });
    Billing().outcome = Outcome::Succeed;
    DoublePress(TileOf(gems->id));
    Settle();
    ASSERT_FALSE(paidOrder.empty());
    Billing().outcome = Outcome::StaySilent;
    const int hard = Profile().userWallet.GetCurrencyAmount(Hard());
    const int stored = Stored(Hard());
    const double wait = ModuleData::Load<IapData>().purchaseAnswerSeconds;
    // Dates go on from here at the pace of the test's own clock, for the server and the game alike.
    const DateTime from = Service<WallClock>().UtcNow();
    const double at = Time::RealNow();
    Service<WallClock>().SetSource([from, at] { return from.AddSeconds(Time::RealNow() - at); });
    DoublePress(TileOf(gems->id));
    Run(wait - 5.0);
    EXPECT_TRUE(Shown<ProcessingPopUpController>());
    EXPECT_TRUE(store.IsBuying());
    Run(10.0);
    const auto* told = Shown<InfoPopUpController>();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->GetView().title->Text(), LocalizedText("store.purchase_unanswered_title"));
    EXPECT_FALSE(store.IsBuying());
    PopUps().ClearStack();

    // Billing answers late, for that order or for the one already used: neither pays for anything now.
    for (const std::string& order : {std::string("order-late"), paidOrder}) {
        Billing().Send("onPurchaseFinished",
                       fmt::format("{};{};token;false;0;SUCCESS", gems->BuyInfo().productSku, order));
        Run(1.0);
        EXPECT_FALSE(PopUps().IsShowing());
        EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(Hard()), hard);
        EXPECT_EQ(Stored(Hard()), stored);
    }
}

/// A purchase made as the game connects again: while the pass runs, or with billing's word to the server on
/// the link that the reconnect lets go, before the server heard it or after it granted the order. The word
/// reaches the server over the new connection, once, and the order is granted once on each side, the game's
/// copy of the player field by field the server's.
TEST_F(StoreScreenTest, APurchaseMadeAsTheGameConnectsAgainIsGrantedOnceOnEachSide) {
    const auto gems =
        *std::ranges::find_if(Catalogue().Packs(), [](const auto& pack) { return pack->BuyInfo().IsIap(); });
    const int amount = gems->config->rewards.front().amount;
    enum class Lost { None, BeforeHeard, AfterGranted };
    RouteTable& routes = backend->Backend().Routes();
    const std::string report = "metagame.shopHandler.reportBillingPurchase";
    const RouteTable::Handler served = routes.Find(report)->second;
    for (const auto& [name, lost] :
         {std::pair{"bought while the pass runs", Lost::None},
          {"its report lost before the server heard it", Lost::BeforeHeard},
          {"its report's answer lost once the server granted it", Lost::AfterGranted}}) {
        SCOPED_TRACE(name);
        const int stored = Stored(Hard());
        const int ahead = Ahead(Hard());
        Task<OrderResult> purchase;
        int reports = 0;
        if (lost == Lost::None) {
            app->Reconnect();
            ASSERT_TRUE(app->Connection().IsConnecting());
            purchase = Game().store->Buy(gems, StoreCurrency::Iap);
        } else {
            // The game connects again as the server takes the report, which it grants or not: the game hears
            // nothing of it over the link that the reconnect lets go.
            routes.Add(report, [&, lost](RouteContext& context) {
                if (++reports > 1) return served(context);
                app->Reconnect();
                if (lost == Lost::BeforeHeard) throw Refusal(Refusal::NotAllowed, "never heard");
                return served(context);
            });
            purchase = Game().store->Buy(gems, StoreCurrency::Iap);
            ASSERT_TRUE(RunUntil([&] { return app->Connection().IsConnecting(); }));
            EXPECT_EQ(Stored(Hard()), stored + (lost == Lost::AfterGranted ? amount : 0));
        }
        ASSERT_TRUE(RunUntil([&] { return !app->Connection().IsConnecting(); }, 120.0));
        EXPECT_TRUE(RunUntil([&] {
            if (PopUps().IsShowing() && !Shown<ProcessingPopUpController>()) PopUps().ClearStack();
            return !PopUps().IsShowing() && Stored(Hard()) != stored && Ahead(Hard()) == ahead;
        }));
        Step(10);
        routes.Add(report, served);
        EXPECT_TRUE(purchase.IsDone());
        EXPECT_EQ(Stored(Hard()), stored + amount) << "granted once by the server";
        EXPECT_EQ(Ahead(Hard()), ahead) << "and once by the game";
        const Json server =
            ToJson(backend->Backend().Store().FindByPublicId(Profile().publicId)->record.profile);
        const Json game = ToJson(Profile().Record());
        for (const auto& member : server.Members()) {
            const Json* kept = game.Find(member.key);
            ASSERT_TRUE(kept) << member.key;
            EXPECT_EQ(kept->Dump(), member.value.Dump()) << "the record's " << member.key << " differs";
        }
    }
}

TEST_F(StoreScreenTest, WhatWasBoughtIsStillThereWhenTheServerComesBackAndNothingTwice) {
    OpenStore();
    const auto gems =
        *std::ranges::find_if(Catalogue().Packs(), [](const auto& pack) { return pack->BuyInfo().IsIap(); });
    DoublePress(TileOf(gems->id));
    Settle();
    OpenStore();
    DoublePress(TileOf(PricedDeal()->id));
    Settle();
    const auto holdings = [this] {
        std::vector<int> amounts{Profile().userWallet.GetCurrencyAmount(Soft()),
                                 Profile().userWallet.GetCurrencyAmount(Hard())};
        for (const auto& deal : Profile().dailyDeals.deals) amounts.push_back(deal.availableAmount);
        return amounts;
    };
    // The server's count, which the first-time flow may have left ahead of the game's.
    auto before = holdings();
    before[0] = Stored(Soft());
    before[1] = Stored(Hard());
    const int port = backend->Port();
    int resyncs = 0;
    const Subscription counting = Game().OnResync.Subscribe([&] { ++resyncs; });

    backend.reset();
    backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path(), port});
    ASSERT_TRUE(RunUntilInRealTime([&] { return resyncs == 1 && !app->Connection().IsConnecting(); }, 60.0));
    EXPECT_EQ(holdings(), before);
}

}  // namespace
}  // namespace velkor
