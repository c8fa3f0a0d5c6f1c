/*
 * Plays purchases in the garage from the pressed button to the request sent, with a logging client
 * in place of the server. A fixture wires that client and a store into the game and registers
 * blank states for the screens that purchases lead to. Tests stage a wallet, present a real
 * controller, press its view and step the game before reading the outcome. Successful purchases
 * are followed through the car, the wallet, the log and the navigator, while refused ones must
 * leave the log empty and put up the pop-up that fits the shortage. Two cases let a resync or a
 * whole new profile arrive in the middle of a purchase.
 */
#include "art/showroom/garage_car_visual_controller.h"
#include "foundation/text/localizer.h"
#include "metagame/client/metagame_client.h"
#include "screens/game/menu_state_params.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_reveal_screens.h"
#include "screens/garage/customization_controller.h"
#include "screens/garage/get_items_pop_ups.h"
#include "screens/garage/module_upgrade_controller.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/info_pop_up.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "store/store.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

/// Takes every request and answers none, so that what the screens send can be read back.
class RequestLog final : public NullMetagameClient {
public:
    bool IsConnected() const override { return true; }
    // Stores a copy of the route and body, then hands back an already completed task with an empty
    // reply, so a caller waiting on it is not held up.
    Task<RawReply> Request(std::string route, Json body) override {
        requests.emplace_back(route, body);
        return Completed(RawReply{});
    }

    // Drops the bodies and keeps the order of sending. Tests match the whole list, so a missing,
    // extra or swapped request fails them.
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& [route, body] : requests) routes.push_back(route);
        return routes;
    }

    // In order of sending: requests[0] is the first call, and its second member is the JSON body.
    std::vector<std::pair<std::string, Json>> requests;
};

class GarageSales : public GarageTest {
protected:
    // The providers are switched to the log before the store is made from the game's shared
    // actions. The blank states let a test ask where a purchase led without building that screen,
    // and Home is pushed so that a refused purchase has a known place to stay.
    GarageSales() {
        game.UseProviders(std::make_shared<Providers>(log, game.configDatabase));
        game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                             Iap::TextPairs(), Store::IapIds{});
        for (const auto id : {GameStateId::Home, GameStateId::CarUpgrade, GameStateId::CarLevelUpCelebration,
                              GameStateId::CarPresentation})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.PushState(GameStateId::Home);
    }

    // Presents the level-up screen for the profile's own car and returns its view for pressing.
    // The controller is kept in carScreen so that it lives on after the return; another call
    // replaces it.
    CarLevelUpView& CarScreen(std::string_view model) {
        carScreen = factory.CreateCarLevelUpViewController(Car(model), garageCar);
        carScreen->Present(false);
        return carScreen->GetView();
    }

    template <class T>
    std::shared_ptr<T> TopPopUp() {
        // Null when the pop-up on top is of another kind, so the result serves both as a check of
        // the kind and as access to the controller.
        return std::dynamic_pointer_cast<T>(uiContext.popUpManager->Peek());
    }

    int Balance(std::string_view currency) {
        return Profile().userWallet.GetCurrencyAmount(Currency(currency));
    }

    // Initialised where it is declared, so the log already exists when the constructor body passes
    // it to the providers. The tests keep reading it through this pointer.
    const std::shared_ptr<RequestLog> log = std::make_shared<RequestLog>();
    Navigator& navigator = *uiContext.navigator;
    NullGarageCameraSetupController garageCar;
    std::shared_ptr<CarLevelUpViewController> carScreen;
};

TEST_F(GarageSales, ALevelBoughtIsPaidToldToTheServerAndCelebratedWithTheAbilityItBrings) {
    Own("rally");
    SetBalance("blueprint_rally", 12);
    SetBalance("coins", 1000);
    CarScreen("rally").OnLevelUpClicked();
    Step(2);

    EXPECT_EQ(Car("rally")->GetCurrentLevel(CarPartIdentifier::master), 1);
    // The first level costs 10 blueprints and 300 coins: 12 leaves 2 and 1000 leaves 700.
    EXPECT_EQ(Balance("blueprint_rally"), 2);
    EXPECT_EQ(Balance("coins"), 700);
    ASSERT_THAT(log->Routes(), testing::ElementsAre("metagame.carHandler.upgradeCarPart"));
    EXPECT_EQ(log->requests[0].second["carPart"].AsString(), "master");
    EXPECT_EQ(navigator.CurrentState(), GameStateId::CarLevelUpCelebration);

    // Built from the car after the purchase, so it describes the level just reached: EMP is open
    // and highlighted, while spikes are still locked.
    const auto celebration = CarLevelUpCelebrationModel::For(game, *Car("rally"));
    EXPECT_TRUE(celebration.carAbilitiesModel.EMPHighlight);
    EXPECT_FALSE(celebration.carAbilitiesModel.abilityEMPLocked);
    EXPECT_TRUE(celebration.carAbilitiesModel.abilitySpikesLocked);
    CarLevelUpCelebrationView& view = ShowView<CarLevelUpCelebrationView>();
    view.Setup(celebration);
    EXPECT_TRUE(view._newAbilityUnlocked->IsActive());
    // The car went from stored level 0 to 1, and the label shows each one higher.
    EXPECT_EQ(view._moduleMaxLevelUpgrade->Text(), "Level 1  ›  Level 2");
}

TEST_F(GarageSales, APriceTheWalletCannotPayShowsWhatIsMissingAndChangesNothing) {
    Own("rally");
    SetBalance("blueprint_rally", 10);
    // One coin below the price of 300, with the 10 blueprints exactly met, so coins are the only
    // shortage and the pop-up has to name them.
    SetBalance("coins", 299);
    CarScreen("rally").OnLevelUpClicked();
    Step(2);

    EXPECT_EQ(Car("rally")->GetCurrentLevel(CarPartIdentifier::master), 0);
    EXPECT_EQ(Balance("coins"), 299);
    EXPECT_THAT(log->Routes(), testing::IsEmpty());
    ASSERT_TRUE(TopPopUp<NotEnoughCurrencyPopUpController>());
    EXPECT_TRUE(ui.Shows("Not enough coins"));
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
}

TEST_F(GarageSales, AnUnlockIsPaidAndRevealsTheCar) {
    SetBalance("blueprint_rally", 20);
    SetBalance("coins", 500);
    CarScreen("rally").OnUnlockClicked();
    Step(2);

    EXPECT_TRUE(Car("rally")->Owned());
    // The 500 coins are the full price of the unlock, so an exact balance is enough.
    EXPECT_EQ(Balance("coins"), 0);
    EXPECT_THAT(log->Routes(), testing::ElementsAre("metagame.carHandler.unlockCar"));
    EXPECT_EQ(log->requests[0].second["CarId"].AsString(), Car("rally")->GetUniqueId().ToString());
    // The reveal follows the payment after a delay, so the state is read only after these further
    // steps.
    Step(30);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::CarPresentation);
}

TEST_F(GarageSales, AModuleStepTakesItsPriceFromTheCatalogueAndAddsWhatItsEntrySays) {
    const auto hatch = Car("hatch");
    // Taken before the purchase, because afterwards the car would return the step after this one.
    // It gives both the expected price and the expected gain in speed.
    const auto next = hatch->GetNextPartUpgrade(CarPartIdentifier::engine);
    // StageCurrency takes a change and not a balance, so the amount held is subtracted. With a
    // price of 100 and 40 held the change is 65, giving 105, and 5 must remain once the price is
    // paid.
    for (const auto& [id, amount] : next->BuyInfo().currencyCost)
        StageCurrency(Profile(), id, amount - Profile().userWallet.GetCurrencyAmount(id) + 5);
    const auto before = ModuleUpgradeViewModel::For(game, *hatch, CarPartIdentifier::engine);
    const float topSpeedBefore = hatch->CurrentAttributes().topSpeed;
    const int levelBefore = hatch->GetCurrentAbsoluteLevel(CarPartIdentifier::engine);

    const auto screen = factory.CreateModuleUpgrade(hatch, CarPartIdentifier::engine, garageCar);
    screen->Present(false);
    screen->GetView().OnUpgradePressed();
    Step(2);

    EXPECT_EQ(hatch->GetCurrentAbsoluteLevel(CarPartIdentifier::engine), levelBefore + 1);
    for (const auto& [id, amount] : next->BuyInfo().currencyCost)
        EXPECT_EQ(Profile().userWallet.GetCurrencyAmount(id), 5);
    EXPECT_FLOAT_EQ(hatch->CurrentAttributes().topSpeed, topSpeedBefore + next->partParams.topSpeed);
    const auto after = ModuleUpgradeViewModel::For(game, *hatch, CarPartIdentifier::engine);
    // The increment shown before the purchase has to be exactly what the power gains by it.
    EXPECT_EQ(after.powerModel.powerValue, before.powerModel.powerValue + before.powerModel.powerIncrement);
    EXPECT_THAT(log->Routes(), testing::ElementsAre("metagame.carHandler.upgradeCarPart"));
    EXPECT_EQ(log->requests[0].second["carPart"].AsString(), "engine");
}

TEST_F(GarageSales, AModuleLevelShortOfKitsOrOfCoinsSaysWhichOneIsShort) {
    constexpr auto engine = CarPartIdentifier::engine;
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(),
             [&](CarItem& staged) { staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 1); });
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(engine, 3);
    });  // the top stage of its first level
    // Confirms that the staged levels lead to a level-up, whose price has kits beside coins. On
    // any other panel the two shortages below could not be told apart.
    ASSERT_EQ(ModuleUpgradeViewModel::GetViewState(*hatch, engine), ModuleUpgradeViewState::LevelUp);
    // One price serves both rounds, since neither purchase goes through and the engine stays at 3.
    const auto next = hatch->GetNextPartUpgrade(engine);
    const UniqueId coins = Currency("coins");
    const auto screen = factory.CreateModuleUpgrade(hatch, engine, garageCar);
    screen->Present(false);
    for (const bool kitsShort : {true, false}) {
        SCOPED_TRACE(kitsShort ? "kits short" : "coins short");
        for (const auto& [id, amount] : next->BuyInfo().currencyCost) {
            // True for the currency the wallet can pay in this round. With kitsShort set, coins
            // are held and kits are not; without it, the other way round.
            const bool held = (id == coins) == kitsShort;
            // Moves the balance to the price plus 1000, or to 0. For a price of 200 with 50 held
            // the change is 1150 when it can be paid and -50 when it is to run short.
            StageCurrency(Profile(), id,
                          (held ? amount + 1000 : 0) - Profile().userWallet.GetCurrencyAmount(id));
        }
        screen->GetView().OnUpgradePressed();
        Step(2);

        EXPECT_EQ(static_cast<bool>(TopPopUp<GetUpgradeKitPopupViewController>()), kitsShort);
        EXPECT_EQ(static_cast<bool>(TopPopUp<NotEnoughCurrencyPopUpController>()), !kitsShort);
        EXPECT_EQ(hatch->GetCurrentAbsoluteLevel(engine), 3);
        EXPECT_THAT(log->Routes(), testing::IsEmpty());
        // Closes this round's pop-up, so that the next round looks at its own on top and not at a
        // leftover.
        uiContext.popUpManager->Back();
        Step(1);
    }
}

TEST_F(GarageSales, AModuleLevelUpShowsItsKitsBesideItsCoinsAndChargesWhatItShows) {
    constexpr auto engine = CarPartIdentifier::engine;
    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::master, 1);
        staged.SetCurrentAbsoluteLevel(engine, 3);
    });
    ASSERT_EQ(ModuleUpgradeViewModel::GetViewState(*hatch, engine), ModuleUpgradeViewState::LevelUp);
    const auto& price = hatch->GetNextPartUpgrade(engine)->BuyInfo().currencyCost;
    const UniqueId kits = Currency("kit_track_engine_common");
    const UniqueId coins = Currency("coins");
    ASSERT_EQ(price.size(), 2u) << "the level costs kits and coins";
    SetBalance("coins", 1000);

    // The two sides of the limit: one kit too few, then exactly enough.
    for (const int held : {price.at(kits) - 1, price.at(kits)}) {
        SCOPED_TRACE(fmt::format("{} kits held", held));
        SetBalance("kit_track_engine_common", held);
        // A new screen is made in each round after the kits are set, so its labels and buttons are
        // built from that balance.
        const auto screen = factory.CreateModuleUpgrade(hatch, engine, garageCar);
        screen->Present(false);
        const ModuleActionButtonsView& buttons = *screen->GetView().actionButtonsView;
        ASSERT_TRUE(buttons.upgradeKitContainer->IsActive());
        EXPECT_EQ(buttons.upgradeKitQuantityLbl->Text(),
                  LocalizedText("module_upgrade.quantity", held, price.at(kits)));
        EXPECT_EQ(buttons.currencyCostLbl->Text(), std::to_string(price.at(coins)));
        const bool enough = held >= price.at(kits);
        // Exactly one of the two buttons shows: upgrading when the kits suffice, getting kits when
        // they do not.
        EXPECT_EQ(buttons.upgradeBtn->IsActive(), enough);
        EXPECT_EQ(buttons.getUpgradeKitsBtn->IsActive(), !enough);
        // The short round ends here, as its upgrade button is hidden. The purchase below belongs
        // to the round with exactly enough kits.
        if (!enough) continue;

        screen->GetView().OnUpgradePressed();
        Step(2);
        EXPECT_EQ(hatch->GetCurrentAbsoluteLevel(engine), 4);
        // The exact number of kits was held, so charging the shown quantity leaves none.
        EXPECT_EQ(Balance("kit_track_engine_common"), 0);
        EXPECT_EQ(Balance("coins"), 1000 - price.at(coins));
    }
}

/// What the garage's turntable holds.
struct Turntable final : IGarageCarVisualController {
    // Keeps the car's id and ignores its looks. Placing a car does not show it: shown changes only
    // through the two calls for showing and hiding.
    void SetCarVisual(const CarData& car, const CarLooks&) override { carId = car.id; }
    void SetCarCustomization(const CarLooks&) override {}
    void DestroyCarVisualInstance() override { carId.reset(); }
    void ShowCarVisualInstance() override { shown = true; }
    void HideCarVisualInstance() override { shown = false; }
    void PlayLevelUpParticle() override {}

    // Empty until a car is placed, and again after it is destroyed. Hiding leaves it set, so a
    // hidden car can be told from a missing one.
    std::optional<UniqueId> carId;
    bool shown = false;
};

TEST_F(GarageSales, TheCarStaysOnItsTurntableWhileAModulePanelIsOpen) {
    const auto hatch = Car("hatch");
    // Declared before the screen that is given a reference to it, so it is destroyed after the
    // test's handle on that screen.
    Turntable stand;
    const auto screen = factory.CreateModuleUpgrade(hatch, CarPartIdentifier::engine, stand);
    screen->Present(false);
    EXPECT_EQ(stand.carId, hatch->GetUniqueId()) << "also when the screen is the first to show the car";
    EXPECT_TRUE(stand.shown);
}

TEST_F(GarageSales, ALookConfirmedAfterAResyncIsTheOnePaidFor) {
    const auto hatch = Car("hatch");
    // Looks for a paint that is not yet owned and whose required level the hatch has reached, so
    // that neither ownership nor level stands in the way of the purchase.
    const auto unowned = std::ranges::find_if(hatch->customizations, [&](const CarCustomization& look) {
        return !look.owned && dynamic_cast<const PaintData*>(look.data.get()) &&
               look.data->config->requiredCarLevel <= hatch->GetCurrentLevel(CarPartIdentifier::master);
    });
    ASSERT_NE(unowned, hatch->customizations.end());
    const UniqueId paint = unowned->data->id;
    SetBalance("coins", 100000);
    SetBalance("gems", 100000);

    const auto screen =
        factory.CreateCustomizationController(CustomizationType::Paint, hatch->GetUniqueId(), garageCar);
    screen->Present(false);
    screen->GetView().OnCustomizationClicked(paint);
    screen->GetView().OnButtonClicked();
    const auto confirmation = TopPopUp<ConfirmationPopUpController>();
    ASSERT_TRUE(confirmation);

    game.Resync();  // under the popup; the screen starts again from the car's own look
    // The selection has been reset while the confirmation is still open. What is bought must
    // therefore come from the choice the pop-up was opened for, not from what the screen has
    // selected now.
    EXPECT_NE(screen->SelectedCustomizationId(), paint);
    confirmation->GetView().OnResult(true);
    Step(2);

    // The purchase goes out before the equip, and both carry the same paint id.
    ASSERT_THAT(log->Routes(), testing::ElementsAre("metagame.carHandler.purchaseCustomization",
                                                    "metagame.carHandler.equipCustomization"));
    for (const auto& [route, body] : log->requests)
        EXPECT_EQ(body["customizationId"].AsString(), paint.ToString());
    EXPECT_EQ(log->requests[1].second["customizationType"].AsString(), "Paint");
    EXPECT_TRUE(hatch->IsCustomizationOwned(paint));
    EXPECT_EQ(hatch->GetActiveCustomizationIdForType(CustomizationType::Paint), paint);
}

TEST_F(GarageSales, ACarPriceWithoutCoinsThatTheWalletCannotPayShowsThePurchaseFailed) {
    const UniqueId coins = Currency("coins"), gems = Currency("gems");
    // A copy of the rally whose unlock price asks for gems where it asked for coins. The profile
    // keeps its ordinary rally.
    const auto rally = Variant("rally", [&](CarConfig& config) {
        for (GenericCurrency& line :
             config.partUpgrades.at(CarPartIdentifier::master).levels.at(0).buyInfoCurrency)
            if (line.id == coins) line.id = gems;
    });
    // The 20 blueprints of the price are held and gems are at 0, which leaves gems as the one
    // thing missing.
    SetBalance("blueprint_rally", 20);
    SetBalance("gems", 0);
    // Built here directly, because CarScreen would look up the profile's car and miss the changed
    // price.
    carScreen = factory.CreateCarLevelUpViewController(rally, garageCar);
    carScreen->Present(false);
    carScreen->GetView().OnUnlockClicked();
    Step(2);

    EXPECT_TRUE(TopPopUp<InfoPopUpController>()) << "no coins are short, so none can be offered";
    EXPECT_TRUE(ui.Shows(LocalizedText("store.purchase_fail_title")));
    EXPECT_FALSE(rally->Owned());
    // The blueprints could have been paid but are still there: a price is taken whole or not at
    // all.
    EXPECT_EQ(Balance("blueprint_rally"), 20);
    EXPECT_THAT(log->Routes(), testing::IsEmpty());
}

TEST_F(GarageSales, AModuleBoughtAsAReconnectLandsGoesOnWithTheNewProfilesCar) {
    constexpr auto engine = CarPartIdentifier::engine;
    // Looks up the hatch and the wallet anew at each call, so the same lambda funds the old
    // profile first and the new one after the sign-in.
    const auto affordNext = [&] {
        for (const auto& [id, amount] : Car("hatch")->GetNextPartUpgrade(engine)->BuyInfo().currencyCost)
            StageCurrency(Profile(), id, amount);
    };
    const int level = Car("hatch")->GetCurrentAbsoluteLevel(engine);
    affordNext();
    const auto screen = factory.CreateModuleUpgrade(Car("hatch"), engine, garageCar);
    screen->Present(false);
    // The reconnect lands while the store delivers the step: the profile, its cars and the store are new.
    const auto old = game.privateProfile;
    // The order matters: the new profile comes first, then a store over the game's actions, then
    // the money for its next step, and the resync tells the screens last, when all of it is in
    // place. The subscription is to the old profile, so the second purchase does not set off
    // another reconnect.
    const Subscription reconnect = old->OnModuleUpgraded.Subscribe([&] {
        SignIn(MakeProfile());
        game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                             Iap::TextPairs(), Store::IapIds{});
        affordNext();
        game.Resync();
    });
    screen->GetView().OnUpgradePressed();
    Step(2);
    ASSERT_NE(game.privateProfile, old);
    // The interrupted step still lands on the car it was bought for. The new car's id finds the
    // old one because both profiles give the hatch the same id.
    EXPECT_EQ(old->FindCar(Car("hatch")->GetUniqueId())->GetCurrentAbsoluteLevel(engine), level + 1);

    // The next step is the new car's.
    screen->GetView().OnUpgradePressed();
    Step(2);
    EXPECT_EQ(Car("hatch")->GetCurrentAbsoluteLevel(engine), level + 1);
}

}  // namespace
}  // namespace velkor
