/*
 * Buys through the garage and home screens and checks the result on both sides: Profile() is the
 * game's copy, Served() is read anew from the backend. A test first sets the wallet with
 * ServerGives, which changes the backend's record and then resyncs, so that both sides start
 * equal. It then presses the buttons of a view and waits until Served() shows the purchase.
 * Several tests go on to Restart, and some to NextRaceDeck, to see that what was bought is stored
 * and is what the player races with. ServerChanges alone leaves the two sides apart, which
 * provokes a refusal.
 */
#include <map>

#include "app/app.h"
#include "app/game_client.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/routes/route_table.h"
#include "data/config_database.h"
#include "engine/io/content.h"
#include "engine/io/json.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/game_controller.h"
#include "screens/game/game_context.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_reveal_screens.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/customization_controller.h"
#include "screens/garage/module_upgrade_controller.h"
#include "screens/garage/quick_selection_controller.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "store/store.h"
#include "tests/app/whole_game_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// What the garage and the home screen sell, bought as a player buys it and checked against what the backend
/// keeps: the game's own bookkeeping proves nothing if the server does not agree.
class PurchasesTest : public WholeGameTest {
public:
    // EXPECT rather than ASSERT, as GoogleTest's fatal checks return from the function and cannot
    // be used in a constructor.
    PurchasesTest() { EXPECT_TRUE(ReachesHome()); }

    GameContext& Game() { return Client().Game(); }

    /// Connects again, as after a drop, and waits until the screens have taken the new profile.
    bool Resyncs() {
        int resyncs = 0;
        // Lives until the method returns, so that a resync that comes during the wait is counted.
        // Exactly one must come: a second would keep the condition false until the wait runs out.
        const Subscription counting = Game().OnResync.Subscribe([&] { ++resyncs; });
        GetApp().Reconnect();
        return RunUntil([&] { return resyncs == 1 && !GetApp().Connection().IsConnecting(); });
    }

    /// The player as the backend keeps it now, read as the game reads a profile.
    const PrivateProfile& Served() {
        // Both members are replaced on each call, so a reference from an earlier call should not
        // be kept. Conditions that wait for the backend call this again on each check, which is
        // how they come to see a change.
        const World::Scope scope(world());
        _served = Backend().Backend().FindPlayer(Profile().publicId);
        if (!_served) throw std::logic_error("the backend does not know the player");
        _servedProfile = std::make_shared<PrivateProfile>(_served->record.profile, Game().configDatabase);
        return *_servedProfile;
    }
    /// Changes the player's record on the backend, which the game does not hear of.
    void ServerChanges(const std::function<void(PlayerLedger)>& change) {
        // Called for what it sets: the ledger below works on the record of the player just
        // fetched, and Changed then tells the backend that it was altered.
        Served();
        change({_served->record.profile, Backend().Backend().Catalogue()});
        const World::Scope scope(world());
        Backend().Backend().Changed(*_served);
    }
    /// Changes the player's record on the backend, and lets the game hear of it with a resync.
    bool ServerGives(const std::function<void(PlayerLedger)>& change) {
        ServerChanges(change);
        return Resyncs();
    }

    UniqueId Currency(std::string_view name) {
        for (const auto& currency : Game().configDatabase->Currencies())
            if (currency->name == name) return currency->id;
        throw std::out_of_range(std::string(name));
    }
    static int Balance(const PrivateProfile& profile, UniqueId currency) {
        return profile.userWallet.GetCurrencyAmount(currency);
    }
    /// By the model's name in the catalogue, such as "rally".
    static std::shared_ptr<const CarItem> Car(const PrivateProfile& profile, std::string_view model) {
        // An unknown model throws instead of giving null, so a test stops at the wrong name.
        for (const auto& car : profile.inventory.GetAllCars())
            if (car->Data()->config->name == model) return car;
        throw std::out_of_range(std::string(model));
    }

    /// An entry of a part's upgrade list as the shipped catalogue has it, read apart from the game's loading.
    static const Json& CatalogueEntry(std::string_view model, std::string_view part, int absoluteLevel) {
        // Parsed once and kept for the whole run, which also keeps the references returned here
        // valid.
        static const Json cars = Json::Parse(Content::Read("config/cars.json"));
        for (const auto& member : cars.Members()) {
            const Json& car = member.value;
            if (car["name"].AsString() == model)
                return car["partUpgrades"][part]["levels"].At(static_cast<std::size_t>(absoluteLevel));
        }
        throw std::out_of_range(std::string(model));
    }
    /// Every figure of a car's attributes by the name the catalogue gives it.
    static std::map<std::string, float> Stats(CarParams params) {
        std::map<std::string, float> stats;
        const auto collect = [&](std::string_view name, auto& value) {
            stats[std::string(name)] = static_cast<float>(value);
        };
        params.Fields(collect);
        return stats;
    }

    CarLevelUpView& CarScreen(std::string_view model) {
        // Held in the member because the caller gets only a reference to the view; the next call
        // replaces this screen and ends that reference. The car is looked up anew each time, so it
        // is the one in the present profile.
        _screen = Game().factory->CreateCarLevelUpViewController(Car(Profile(), model), _garageCar);
        _screen->Present(false);
        return _screen->GetView();
    }

    /// Starts the next race from the tour map and gives what the player brings to it, as the race has it;
    /// null if no race starts.
    const PlayerDeck* NextRaceDeck() {
        ui().Click("Play");
        if (!Reaches(GameStateId::TourMap)) return nullptr;
        if (!RunUntil([&] { return ui().CanClick("tour_map.play"); })) return nullptr;
        ui().Click("tour_map.play");
        if (!RunUntil([&] { return game().PlayerCar() != nullptr; }, 60.0)) return nullptr;
        const auto& drivers = game().Race()->AllDrivers();
        const auto mine = std::ranges::find_if(
            drivers, [&](const auto& entry) { return entry.second.publicId == Profile().publicId; });
        // The pointer leads into the race's own drivers, so it is good only while that race lasts.
        return mine == drivers.end() ? nullptr : &mine->second.deck;
    }

    template <class T>
    std::shared_ptr<T> TopPopUp() {
        // Null when the pop-up on top is of another type, which lets a test wait for the one it
        // expects.
        return std::dynamic_pointer_cast<T>(Client().UI().popUpManager->Peek());
    }

    // Declared before _screen and so destroyed after it, which keeps it in place for as long as
    // the screen that was given it.
    NullGarageCameraSetupController _garageCar;

private:
    std::shared_ptr<LivePlayer> _served;
    std::shared_ptr<const PrivateProfile> _servedProfile;
    std::shared_ptr<CarLevelUpViewController> _screen;
};

TEST_F(PurchasesTest, ACarUnlockedAndLevelledUpIsPaidOnTheServerAndTheLevelBringsItsAbility) {
    const UniqueId coins = Currency("coins"), blueprints = Currency("blueprint_rally");
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        // A reward of the difference sets the balance to 900 whatever it was before. Unlocking
        // costs 500 coins and 20 blueprints, levelling up 300 and 10, which leaves 400 and 12,
        // then 100 and 2. The blueprints are added, so these sums hold for a player who starts
        // with none.
        served.ApplyReward(CurrencyReward{coins, 900 - Balance(Served(), coins)});
        served.ApplyReward(CurrencyReward{blueprints, 32});
    }));

    CarScreen("rally").OnUnlockClicked();
    ASSERT_TRUE(RunUntil([&] { return Car(Served(), "rally")->Owned(); }));
    EXPECT_EQ(Balance(Served(), coins), 400);
    EXPECT_EQ(Balance(Served(), blueprints), 12);

    CarScreen("rally").OnLevelUpClicked();
    ASSERT_TRUE(
        RunUntil([&] { return Car(Served(), "rally")->GetCurrentLevel(CarPartIdentifier::master) == 1; }));
    EXPECT_EQ(Balance(Served(), coins), 100);
    EXPECT_EQ(Balance(Served(), blueprints), 2);
    EXPECT_EQ(Balance(Profile(), coins), 100);
    // The model of the celebration must present the ability as new and open at level 1.
    const auto celebration = CarLevelUpCelebrationModel::For(Game(), *Car(Profile(), "rally"));
    EXPECT_TRUE(celebration.carAbilitiesModel.EMPHighlight);
    EXPECT_FALSE(celebration.carAbilitiesModel.abilityEMPLocked);

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Car(Profile(), "rally")->GetCurrentLevel(CarPartIdentifier::master), 1);
    EXPECT_EQ(Balance(Profile(), coins), 100);
}

TEST_F(PurchasesTest, AnUnlockTheWalletCannotPayChangesNothingOnTheServer) {
    const UniqueId coins = Currency("coins"), blueprints = Currency("blueprint_rally");
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        // One coin short of the 500 that the unlock costs, with blueprints enough, so that the
        // coins alone stand in the way.
        served.ApplyReward(CurrencyReward{coins, 499 - Balance(Served(), coins)});
        served.ApplyReward(CurrencyReward{blueprints, 20});
    }));

    CarScreen("rally").OnUnlockClicked();
    ASSERT_TRUE(RunUntil([&] { return TopPopUp<NotEnoughCurrencyPopUpController>() != nullptr; }));
    // Time for an unlock sent in error to reach the backend before the balances are read.
    Run(1.0);
    EXPECT_FALSE(Car(Served(), "rally")->Owned());
    EXPECT_EQ(Balance(Served(), coins), 499);
    EXPECT_EQ(Balance(Served(), blueprints), 20);
    EXPECT_FALSE(Car(Profile(), "rally")->Owned());
}

TEST_F(PurchasesTest,
       AModuleUpgradeTakesTheCataloguesPriceAndAddsItsStatsOnBothSidesAndIsRacedAfterARestart) {
    const auto car = Profile().ActiveCar();
    const auto next = car->GetNextPartUpgrade(CarPartIdentifier::engine);
    ASSERT_TRUE(next);
    const auto price = next->BuyInfo().currencyCost;
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        // Each currency is set to its price plus 7, so that exactly 7 must be left. An amount that
        // is not zero tells a right payment from a wallet that was merely emptied.
        for (const auto& [currency, amount] : price)
            served.ApplyReward(CurrencyReward{currency, amount + 7 - Balance(Served(), currency)});
    }));
    // Fetched again, because the resync has brought a new profile and the car above belongs to the
    // old one.
    const auto active = Profile().ActiveCar();
    const CarParams before = active->CurrentAttributes();
    const int level = active->GetCurrentAbsoluteLevel(CarPartIdentifier::engine);
    ASSERT_EQ(level, 0) << "a new player's car comes with its engine as bought";
    const Json& added = CatalogueEntry(active->Data()->config->name, "engine", level + 1)["partParams"];
    ASSERT_GT(added.Size(), 0u);

    const auto screen = Game().factory->CreateModuleUpgrade(active, CarPartIdentifier::engine, _garageCar);
    screen->Present(false);
    screen->GetView().OnUpgradePressed();
    const auto served = [&] { return Served().ActiveCar(); };
    ASSERT_TRUE(
        RunUntil([&] { return served()->GetCurrentAbsoluteLevel(CarPartIdentifier::engine) == level + 1; }));
    for (const auto& [currency, amount] : price) {
        EXPECT_EQ(Balance(Served(), currency), 7);
        EXPECT_EQ(Balance(Profile(), currency), 7);
    }
    const auto beforeStats = Stats(before), afterStats = Stats(active->CurrentAttributes());
    for (const auto& [name, was] : beforeStats) {
        // A figure that the level's entry does not name adds 0 and so must be unchanged; one of
        // 100 with 5 added must read 105.
        const Json* figure = added.Find(name);
        EXPECT_FLOAT_EQ(afterStats.at(name), was + (figure ? figure->AsFloat() : 0.0f)) << name;
    }
    const CarParams upgraded = active->CurrentAttributes();
    // The backend's attributes come from its own record, and they must agree with the game's.
    EXPECT_EQ(served()->CurrentAttributes(), upgraded);

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().ActiveCar()->GetCurrentAbsoluteLevel(CarPartIdentifier::engine), level + 1);
    EXPECT_EQ(Profile().ActiveCar()->CurrentAttributes(), upgraded);
    const PlayerDeck* deck = NextRaceDeck();
    ASSERT_TRUE(deck) << "a search and a start";
    EXPECT_EQ(deck->Car()->GetUniqueId(), active->GetUniqueId());
    EXPECT_EQ(deck->Car()->GetCurrentAbsoluteLevel(CarPartIdentifier::engine), level + 1);
    EXPECT_EQ(deck->DeckParams(), upgraded);
}

/// A refusal is told once for the copy that it refused, and the reconnect that it brings takes the backend's
/// word: what is done to the old copy while the pass runs, before the new link has signed the player in as
/// after, goes out over no link, so that the copy that the pass brings is the stored record.
TEST_F(PurchasesTest, ARefusalIsToldOnceAndWhatTheOldCopyDoesWhileItsReconnectRunsIsNotSent) {
    const UniqueId gems = Currency("gems");
    const auto& packs = Game().configDatabase->Packs();
    // Both conditions are needed: the pack must be sold for currency of the game, and gems must be
    // in its cost for the lookup below to succeed.
    const auto pack = std::ranges::find_if(packs, [&](const auto& candidate) {
        return Store::GetBestCurrencyForBuyable(*candidate) == StoreCurrency::InGameCurrency &&
               candidate->BuyInfo().currencyCost.contains(gems);
    });
    ASSERT_NE(pack, packs.end());
    const int price = (*pack)->BuyInfo().currencyCost.at(gems);
    // Three times the price lets the game's own copy pay for two packs, while the backend, emptied
    // below, can pay for none.
    ASSERT_TRUE(
        ServerGives([&](PlayerLedger served) { served.ApplyReward(CurrencyReward{gems, 3 * price}); }));
    // The backend spends the gems unheard, so that it refuses what the copy still pays for.
    const int held = Balance(Served(), gems);
    ServerChanges([&](PlayerLedger served) { served.ApplyReward(CurrencyReward{gems, -held}); });
    int told = 0;
    const Subscription counting = Game().OnActionRefused.Subscribe([&](auto&, ActionKind) { ++told; });
    int signIns = 0;
    RouteTable& routes = Backend().Backend().Routes();
    const std::string hashes = "metagame.metagameHandler.metagameHashes";
    // The handler registered so far is captured before the new one takes its place, so that the
    // call is counted and still served. The count shows when the new link has signed in.
    routes.Add(hashes, [&signIns, served = routes.Find(hashes)->second](RouteContext& context) {
        ++signIns;
        return served(context);
    });
    const World::Scope scope(world());

    ASSERT_TRUE(Game().Actions().BuyPack((*pack)->id).Done());
    ASSERT_TRUE(RunUntil([&] { return told == 1; }));
    ASSERT_TRUE(GetApp().Connection().IsConnecting()) << "the refusal brings the stored player back";
    EXPECT_TRUE(Game().Actions().BuyPack((*pack)->id).Done()) << "before the new link is up";
    ASSERT_TRUE(RunUntil([&] { return signIns == 1; }));
    // Signed in but still connecting: the second part of the window, in which the change of flag
    // is made.
    ASSERT_TRUE(GetApp().Connection().IsConnecting());
    const auto& flags = Game().configDatabase->Flags();
    // A flag equal to the present one would hide whether the change was sent.
    const auto other =
        std::ranges::find_if(flags, [&](const auto& flag) { return flag->id != Profile().FlagId(); });
    ASSERT_NE(other, flags.end());
    EXPECT_TRUE(Game().Actions().ChangeFlag((*other)->id).Done()) << "once the new link has signed in";
    ASSERT_TRUE(RunUntil([&] { return !GetApp().Connection().IsConnecting(); }));
    Run(1.0);

    // Had the second purchase been sent, the backend without gems would have refused it too and
    // the count would be 2.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Balance(Profile(), gems), 0);
    EXPECT_NE(Served().FlagId(), (*other)->id);
    EXPECT_EQ(ToJsonText(Profile().Record()), ToJsonText(Served().Record()));
}

TEST_F(PurchasesTest, ACarChosenWithTheQuickSwitchStaysChosenAfterARestartAndIsRacedNext) {
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        served.ApplyReward(CurrencyReward{Currency("coins"), 500 - Balance(Served(), Currency("coins"))});
        served.ApplyReward(CurrencyReward{Currency("blueprint_rally"), 20});
    }));
    CarScreen("rally").OnUnlockClicked();
    // Both sides must own the car before it is chosen, or the choice could outrun the purchase.
    ASSERT_TRUE(
        RunUntil([&] { return Car(Served(), "rally")->Owned() && Car(Profile(), "rally")->Owned(); }));
    // The switch must change something: if the unlock has already made the rally active, the hatch
    // is chosen instead.
    const std::string_view chosenModel =
        Car(Profile(), "rally")->GetUniqueId() == Profile().activeCarId ? "hatch" : "rally";
    const UniqueId chosen = Car(Profile(), chosenModel)->GetUniqueId();

    const auto quickSwitch = Game().factory->CreateQuickSelection();
    quickSwitch->Present(false);
    quickSwitch->GetView().ButtonPressed();
    quickSwitch->GetView().ThumbnailPressedEvent(
        CarThumbnailViewModelFactory::CarItemToViewModel(Game(), *Car(Profile(), chosenModel)));
    // The game's copy changes at the press, so it is checked without a wait; the backend follows.
    EXPECT_EQ(Profile().activeCarId, chosen);
    ASSERT_TRUE(RunUntil([&] { return Served().activeCarId == chosen; }));
    quickSwitch->Dismiss();

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().activeCarId, chosen);
    const PlayerDeck* deck = NextRaceDeck();
    ASSERT_TRUE(deck) << "a search and a start";
    EXPECT_EQ(deck->Car()->GetUniqueId(), chosen);
}

TEST_F(PurchasesTest, APaintConfirmedAfterAResyncUnderItsConfirmationIsTheOneBoughtAndWorn) {
    const auto car = Profile().ActiveCar();
    // Takes the first paint that is not yet owned and that the car's level already allows, as
    // either would keep it from being bought.
    const auto paint = std::ranges::find_if(car->customizations, [&](const CarCustomization& look) {
        return !look.owned && dynamic_cast<const PaintData*>(look.data.get()) &&
               look.data->config->requiredCarLevel <= car->GetCurrentLevel(CarPartIdentifier::master);
    });
    ASSERT_NE(paint, car->customizations.end());
    // Only the id is carried on, since it means the same paint in the profiles that the resyncs
    // bring.
    const UniqueId paintId = paint->data->id;
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        served.ApplyReward(CurrencyReward{Currency("coins"), 100000});
        served.ApplyReward(CurrencyReward{Currency("gems"), 100000});
    }));

    const auto screen = Game().factory->CreateCustomizationController(CustomizationType::Paint,
                                                                      Profile().activeCarId, _garageCar);
    screen->Present(false);
    screen->GetView().OnCustomizationClicked(paintId);
    screen->GetView().OnButtonClicked();
    const auto confirmation = TopPopUp<ConfirmationPopUpController>();
    ASSERT_TRUE(confirmation);
    ASSERT_TRUE(Resyncs());
    // The resync has reset the screen's selection. The confirmation must therefore buy the paint
    // it was opened for and not ask the screen again.
    EXPECT_NE(screen->SelectedCustomizationId(), paintId);
    confirmation->GetView().OnResult(true);

    ASSERT_TRUE(RunUntil([&] {
        return Served().ActiveCar()->GetActiveCustomizationIdForType(CustomizationType::Paint) == paintId;
    }));
    EXPECT_TRUE(Served().ActiveCar()->IsCustomizationOwned(paintId));
    EXPECT_TRUE(Profile().ActiveCar()->IsCustomizationOwned(paintId));
    // Which currency the paint costs is left open; both sides must agree on both.
    for (const std::string_view currency : {"coins", "gems"})
        EXPECT_EQ(Balance(Profile(), Currency(currency)), Balance(Served(), Currency(currency))) << currency;
}

TEST_F(PurchasesTest, ARefillPaidInHardCurrencyIsKeptAfterARestart) {
    const UniqueId gems = Game().configDatabase->HardCurrencyData()->id;
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        served.ApplyReward(CurrencyReward{gems, 200 - Balance(Served(), gems)});
        const auto car = served.Car(served.record.activeCarId);
        // Takes off all the service there is, leaving 0. The ledger's Car is worked on apart and
        // Store writes it back to the record.
        car->DecrementService(car->CurrentService());
        served.Store(*car);
    }));
    const auto car = Profile().ActiveCar();
    ASSERT_EQ(car->CurrentServiceRounded(), 0);
    const int price = car->CostToFulfillService(), full = static_cast<int>(car->MaxService());
    ASSERT_GT(price, 0);

    const auto refuel = Game().factory->CreateNoFuelController(car->Data()->id, [](bool) {});
    Client().UI().popUpManager->ShowPopUp(refuel);
    refuel->GetView().YesClicked();
    ASSERT_TRUE(RunUntil([&] { return Balance(Served(), gems) == 200 - price; })) << Balance(Served(), gems);
    EXPECT_EQ(Served().ActiveCar()->CurrentServiceRounded(), full);
    EXPECT_EQ(Profile().HardCurrency(), 200 - price);

    // Kept to show that the restart brings back this player and not a new one.
    const UniqueId player = Profile().publicId;
    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().publicId, player);
    EXPECT_EQ(Profile().HardCurrency(), 200 - price);
    EXPECT_EQ(Profile().ActiveCar()->CurrentServiceRounded(), full);
}

TEST_F(PurchasesTest, ADecalAndAPaintBoughtAreWornAfterARestartAndInTheNextRace) {
    const auto car = Profile().ActiveCar();
    // Gives the empty id when nothing fits, which the asserts below catch before anything is
    // clicked. The cast tells decals from paints, as they share one list.
    const auto firstUnowned = [&](CustomizationType type) {
        const auto found = std::ranges::find_if(car->customizations, [&](const CarCustomization& look) {
            const bool ofType = type == CustomizationType::Decal
                                    ? dynamic_cast<const DecalData*>(look.data.get()) != nullptr
                                    : dynamic_cast<const PaintData*>(look.data.get()) != nullptr;
            return ofType && !look.owned &&
                   look.data->config->requiredCarLevel <= car->GetCurrentLevel(CarPartIdentifier::master);
        });
        return found == car->customizations.end() ? UniqueId::Empty : found->data->id;
    };
    const UniqueId decal = firstUnowned(CustomizationType::Decal),
                   paint = firstUnowned(CustomizationType::Paint);
    ASSERT_FALSE(decal.IsEmpty());
    ASSERT_FALSE(paint.IsEmpty());
    ASSERT_TRUE(ServerGives([&](PlayerLedger served) {
        served.ApplyReward(CurrencyReward{Currency("coins"), 100000});
        served.ApplyReward(CurrencyReward{Currency("gems"), 100000});
    }));
    {
        // In a block of its own, so that the screen is dismissed and let go before the restart.
        const auto screen = Game().factory->CreateCustomizationController(CustomizationType::Paint,
                                                                          Profile().activeCarId, _garageCar);
        screen->Present(false);
        for (const auto& [type, look] :
             {std::pair{CustomizationType::Decal, decal}, std::pair{CustomizationType::Paint, paint}}) {
            // The screen opens on paints, so the tab is chosen first; each purchase then has a
            // confirmation of its own.
            screen->GetView().OnTabClicked(type);
            screen->GetView().OnCustomizationClicked(look);
            screen->GetView().OnButtonClicked();
            const auto confirmation = TopPopUp<ConfirmationPopUpController>();
            ASSERT_TRUE(confirmation) << EnumName(type);
            confirmation->GetView().OnResult(true);
            ASSERT_TRUE(RunUntil([&] {
                // Waits for this look to be worn on the backend before the next is bought, so that
                // the two purchases do not overlap.
                return Served().ActiveCar()->GetActiveCustomizationIdForType(type) == look;
            })) << EnumName(type);
            EXPECT_TRUE(Served().ActiveCar()->IsCustomizationOwned(look)) << EnumName(type);
        }
        screen->Dismiss();
    }

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().ActiveCar()->GetActiveCustomizationIdForType(CustomizationType::Decal), decal);
    EXPECT_EQ(Profile().ActiveCar()->GetActiveCustomizationIdForType(CustomizationType::Paint), paint);

    const PlayerDeck* deck = NextRaceDeck();
    ASSERT_TRUE(deck) << "a search and a start";
    const CarItem& raced = *deck->Car();
    EXPECT_EQ(raced.GetActiveCustomizationIdForType(CustomizationType::Decal), decal);
    EXPECT_EQ(raced.GetActiveCustomizationIdForType(CustomizationType::Paint), paint);
}

}  // namespace
}  // namespace velkor
