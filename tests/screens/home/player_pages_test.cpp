/*
 * Drives the refuel, profile and flag pop-ups through the home screen and checks them against the
 * player's record and the requests that reach a scripted server. The fixture opens home with a
 * working store, and its helpers stage an empty tank, build a profile reply and read single
 * statistics from the view. A test sets or holds the server's reply before it opens the pop-up or
 * presses the button, then steps frames so that orders and replies take effect. Purchases and
 * renames show on the local player at once, so the refusal tests look at the state both before and
 * after the held reply is released.
 */
#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/economy/progress_rules.h"
#include "screens/home/flag_selection_pop_up.h"
#include "screens/home/profile_image_selection_pop_up.h"
#include "screens/home/profile_pop_up.h"
#include "screens/home/refuel_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "store/store.h"
#include "tests/screens/home/home_test_base.h"

namespace velkor {
namespace {

class PlayerPages : public HomeTest {
protected:
    // The store is put in place before home is entered, so the screen is built with a store whose
    // buyer works through the game's own actions.
    PlayerPages() {
        game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                             Iap::TextPairs(), Store::IapIds());
        EnterHome();
    }

    /// Lets the store's orders run their course, as the game does each frame.
    void Settle() {
        // Orders are updated before the frame is stepped, so the pop-ups see an order's outcome in
        // the same frame. Thirty rounds leave room for an order that needs several updates to
        // finish.
        for (int frame = 0; frame < 30; ++frame) {
            game.store->UpdateOrders();
            Step();
        }
    }

    /// The active car, run dry by a player past the tutorial's refill, which would pay for this one.
    std::shared_ptr<const CarItem> EmptyCar() {
        Stage(Profile(), [](PlayerLedger player) {
            player.record.ftue.completedSteps.emplace_back(ProgressRules::OutOfFuelStep);
        });
        // Taking away exactly the current amount leaves the tank at zero, whatever the car held
        // before. A fixed amount would depend on the car's size.
        StageCar(Profile(), Profile().activeCarId,
                 [](CarItem& car) { car.DecrementService(car.CurrentService()); });
        // The pointer leads to the profile's own car, not to a snapshot, so the tests can read the
        // tank through it again after the refill.
        return Profile().ActiveCar();
    }

    /// The public profile as the server tells it, with these statistics for the active car.
    std::string PublicProfile(std::string_view flagId, std::string_view racePositions, std::string_view carId,
                              std::string_view paintId = {}) {
        // The fragment brings its own leading comma, because it follows the closing brace of
        // parts. Without a paint it is empty and the JSON stays valid. Doubled braces below are
        // fmt's escape for a single one.
        const std::string paint = paintId.empty() ? "" : fmt::format(R"(,"activePaint":"{}")", paintId);
        return fmt::format(
            R"({{"Code":"200","Profile":{{"PlayerName":"<b>Mira</b>","PublicId":"{}","FlagId":"{}",
               "Cars":[{{"carID":"{}","parts":{{"master":2}}{}}}],
               "PlayerTrophies":{{"TrophiesPerCar":{{}}}},
               "Stats":{{"WinStreak":{{"max":4}},"BestLap":42801,
                        "CarsStats":{{"{}":{{"RacePosCount":{},"MaxSpeed":40}}}}}}}}}})",
            other.ToString(), flagId, carId, paint, carId, racePositions);
    }

    // The reference is taken before the pop-up is moved away, since popUp is empty afterwards. It
    // holds only while the pop-up stays open; a test that closes it must keep a Ref instead. The
    // two steps let the reply arrive and the panel fill.
    ProfilePopUpView& OpenProfile(UniqueId id) {
        auto popUp = factory.CreateProfilePopUp(id);
        ProfilePopUpView& view = popUp->GetView();
        popUps.ShowPopUp(std::move(popUp));
        Step(2);
        return view;
    }

    // The index is the item's place in the grid, so a reordered grid changes what these tests
    // read. They rely on 0 for races, 1 for the average position, 2 for top three finishes, 3 for
    // the win streak, 4 for wins, 5 for top speed and 7 for the best lap.
    std::string Stat(ProfilePopUpView& view, int index) {
        return view._statsGridRect->Owner()
            .GetComponentsInChildren<ProfileStatItem>()
            .at(index)
            ->_stat->Text();
    }

    // A fresh id, so it differs from the signed-in player's and the profile opens as somebody
    // else's. PublicProfile puts the same id in the reply.
    UniqueId other = UniqueId::Generate();
};

TEST_F(PlayerPages, ARefillPaysInHardCurrencyFillsTheCarAndTellsTheServer) {
    const auto car = EmptyCar();
    const int price = car->CostToFulfillService();
    ASSERT_GT(price, 0);
    const int gems = Profile().HardCurrency();
    // With fewer gems than the price, the press would lead to the pop-up for missing currency and
    // the rest of the test would not apply.
    ASSERT_GE(gems, price);
    auto popUp = factory.CreateNoFuelController(car->Data()->id, [](bool) {});
    EXPECT_EQ(popUp->GetView().currency->Text(), std::to_string(price));
    popUps.ShowPopUp(popUp);
    ui.Click("Confirm");
    Settle();
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_EQ(Profile().HardCurrency(), gems - price);
    EXPECT_EQ(car->CurrentServiceRounded(), static_cast<int>(car->MaxService()));
    ASSERT_EQ(client->Count("metagame.fuelHandler.purchaseRefill"), 1u);
    // The last body belongs to the refill only because that request is the latest one sent; the
    // count above makes sure that it was sent at all.
    const Json& body = client->bodies.back();
    EXPECT_EQ(body["carId"].AsString(), car->Data()->id.ToString());
}

TEST_F(PlayerPages, TheRefillPriceFollowsTheTankWhileThePopUpStandsOpenAndThePriceShownIsPaid) {
    DateTime now = Service<WallClock>().UtcNow();
    // The source reads the local variable by reference, so assigning to now moves the game's clock
    // without running a frame.
    Service<WallClock>().SetSource([&now] { return now; });
    const auto car = EmptyCar();
    // Moves the clock minute by minute, for ten hours at most, and stops at the first change of
    // price. It steps no frame, so the view keeps its old text until the test steps. The lambda
    // returns nothing because ASSERT_LT needs a void function, and a failure there leaves the
    // lambda alone.
    const auto waitForTheNextPrice = [&] {
        const int before = car->CostToFulfillService();
        for (int minute = 0; minute < 600 && car->CostToFulfillService() == before; ++minute)
            now = now.AddMinutes(1);
        ASSERT_LT(car->CostToFulfillService(), before);
    };
    const int gems = Profile().HardCurrency();
    auto popUp = factory.CreateNoFuelController(car->Data()->id, [](bool) {});
    NoFuelPopUpView& view = popUp->GetView();
    popUps.ShowPopUp(popUp);
    Step();

    waitForTheNextPrice();
    Step();
    EXPECT_EQ(view.currency->Text(), std::to_string(car->CostToFulfillService())) << "shown as it falls";

    // The price falls between the last frame drawn and the press: the press shows it and buys nothing.
    waitForTheNextPrice();
    // The text is read after the price has fallen but before a frame is drawn, so it is the stale
    // price. YesClicked is then called directly, with no Step between, to keep it stale up to the
    // press.
    const std::string shown = view.currency->Text();
    view.YesClicked();
    Settle();
    ASSERT_TRUE(popUps.IsShowing(*popUp));
    EXPECT_NE(view.currency->Text(), shown);
    EXPECT_EQ(Profile().HardCurrency(), gems);

    // The price is taken from the label and not from the car, so the check compares the gems spent
    // with what the player was shown.
    const int price = std::stoi(view.currency->Text());
    ui.Click("Confirm");
    Settle();
    EXPECT_EQ(Profile().HardCurrency(), gems - price);
    EXPECT_EQ(car->CurrentServiceRounded(), static_cast<int>(car->MaxService()));
}

TEST_F(PlayerPages, ARefillThatTheServerRefusesIsToldOnceAndLeftToTheBackendsRecord) {
    const auto car = EmptyCar();
    const int gems = Profile().HardCurrency();
    int refusals = 0;
    const Subscription told =
        game.OnActionRefused.Subscribe([&](const ErrorResponse&, ActionKind) { ++refusals; });
    // Holding the route keeps the request unanswered, which lets the test look at the player
    // between the purchase and the refusal.
    client->held.insert("metagame.fuelHandler.purchaseRefill");
    popUps.ShowPopUp(factory.CreateNoFuelController(car->Data()->id, [](bool) {}));
    ui.Click("Confirm");
    Settle();
    ASSERT_EQ(client->Count("metagame.fuelHandler.purchaseRefill"), 1u);
    EXPECT_LT(Profile().HardCurrency(), gems) << "paid and filled while the server answers";
    EXPECT_EQ(car->CurrentServiceRounded(), static_cast<int>(car->MaxService()));
    // The second argument makes the held request fail instead of bringing its normal reply.
    client->Release("metagame.fuelHandler.purchaseRefill", true);
    Step();
    // As every other action: the copy guesses no undo of its own, and the reconnect that the failed request
    // brings replaces it with the stored player.
    EXPECT_EQ(refusals, 1);
    EXPECT_LT(Profile().HardCurrency(), gems);
}

TEST_F(PlayerPages, ARefillWithTooFewGemsKeepsTheTankAndSaysWhy) {
    const auto car = EmptyCar();
    // Adding the negative of the whole balance brings the gems to zero, so a refill at a price
    // above zero cannot be paid.
    StageCurrency(Profile(), game.configDatabase->HardCurrencyData()->id, -Profile().HardCurrency());
    popUps.ShowPopUp(factory.CreateNoFuelController(car->Data()->id, [](bool) {}));
    ui.Click("Confirm");
    Settle();
    EXPECT_EQ(car->CurrentServiceRounded(), 0);
    // The cast gives null for a pop-up of another type, so this checks which pop-up is on top and
    // not merely that one is showing.
    EXPECT_TRUE(std::dynamic_pointer_cast<NotEnoughCurrencyPopUpController>(popUps.Peek()));
    EXPECT_EQ(client->Count("metagame.fuelHandler.purchaseRefill"), 0u);
}

TEST_F(PlayerPages, AnotherPlayersProfileShowsTheirStatisticsWithoutEdits) {
    // The player's own active car is used because the catalogue knows it; a car with an unknown id
    // would hide the favourite car's card.
    const UniqueId car = Profile().activeCarId;
    client->SetReply(
        "metagame.playerHandler.publicProfile",
        PublicProfile(game.configDatabase->RandomFlag()->id.ToString(), "[3,2,1,4,0,0,0,0]", car.ToString()));
    ProfilePopUpView& view = OpenProfile(other);
    ASSERT_TRUE(view._profilePanel->IsActive());
    EXPECT_EQ(view._name->Text(), "<b>Mira</b>") << "a name is shown as it was written";
    // The counts stand for places one to eight. [3,2,1,4] makes 3+2+1+4 = 10 races, and the
    // average place is (3*1 + 2*2 + 1*3 + 4*4) / 10 = 2.60. The top three hold 3+2+1 = 6 races, or
    // 60%, and the 3 wins are 30%.
    EXPECT_EQ(Stat(view, 0), "10");
    EXPECT_EQ(Stat(view, 1), "2.60");
    EXPECT_EQ(Stat(view, 2), "6 <size=36>(60%)</size>");
    EXPECT_EQ(Stat(view, 4), "3 <size=36>(30%)</size>");
    EXPECT_EQ(Stat(view, 3), "4");
    // The reply gives the lap in milliseconds: 42801 reads as 0 minutes, 42 seconds and 801
    // thousandths.
    EXPECT_EQ(Stat(view, 7), "00:42.801") << "the best lap reads as a lap time";
    EXPECT_TRUE(view._favoriteCar->Owner().IsActive());
    for (const auto& button : view._editButtons) EXPECT_FALSE(button->IsInteractable());
    for (const auto& icon : view._editIcons) EXPECT_FALSE(icon->IsActive());
}

TEST_F(PlayerPages, TheProfilesCarsWearThePaintTheirOwnerGaveThem) {
    const UniqueId car = Profile().activeCarId;
    const auto& paints = game.configDatabase->Paints();
    ASSERT_GT(paints.Count(), 0u);
    const std::string paint = (*paints.begin())->id.ToString();
    client->SetReply("metagame.playerHandler.publicProfile",
                     PublicProfile(game.configDatabase->RandomFlag()->id.ToString(), "[3,2,1,4,0,0,0,0]",
                                   car.ToString(), paint));
    ProfilePopUpView& view = OpenProfile(other);
    ASSERT_TRUE(view._profilePanel->IsActive());
    // The reply holds a single car, so it is both the favourite and the best, and both cards must
    // wear the paint. The sprite's name is expected to contain the paint's id.
    for (const auto& card : {view._favoriteCar, view._bestCar})
        EXPECT_THAT(card->_carIcon->SpriteName(), testing::HasSubstr(paint))
            << "not the catalogue's plain car";
}

TEST_F(PlayerPages, TheTopSpeedShownIsTheFastestOfAllThePlayersCars) {
    // The faster car stands first in the reply, so code that kept the last speed it read would
    // show the slower one. Cars is empty and no flag is given, so the panel must also cope with
    // statistics for cars that are not listed.
    const std::string fast = UniqueId::Generate().ToString();
    const std::string slow = UniqueId::Generate().ToString();
    client->SetReply("metagame.playerHandler.publicProfile",
                     fmt::format(R"({{"Code":"200","Profile":{{"PlayerName":"Mira","PublicId":"{}","Cars":[],
                        "Stats":{{"CarsStats":{{"{}":{{"RacePosCount":[1],"MaxSpeed":40}},
                                             "{}":{{"RacePosCount":[1],"MaxSpeed":20}}}}}}}}}})",
                                 other.ToString(), fast, slow));
    ProfilePopUpView& view = OpenProfile(other);
    ASSERT_TRUE(view._profilePanel->IsActive());
    EXPECT_EQ(Stat(view, 5), "216 <size=36>km/h</size>") << "40 m/s, not the later car's 20";
}

TEST_F(PlayerPages, AProfileWithAnUnknownFlagExtraPositionsAndACarOfNoCatalogueStillShows) {
    const std::string unknownCar = UniqueId::Generate().ToString();
    // Ten counts are sent where eight places exist. Counting them all would give 1+9+9 = 19 races;
    // the grid must show 1.
    client->SetReply("metagame.playerHandler.publicProfile",
                     PublicProfile(UniqueId::Generate().ToString(), "[1,0,0,0,0,0,0,0,9,9]", unknownCar));
    ProfilePopUpView& view = OpenProfile(other);
    ASSERT_TRUE(view._profilePanel->IsActive());
    EXPECT_EQ(Stat(view, 0), "1") << "positions past the eighth are not counted";
    // Looking up the empty id yields the default flag, the same one that the view must fall back
    // to for an id that the catalogue lacks.
    EXPECT_EQ(view._flag->SpriteName(), game.configDatabase->GetFlag(UniqueId::Empty)->sprite)
        << "the default flag";
    EXPECT_FALSE(view._favoriteCar->Owner().IsActive());
    EXPECT_FALSE(view._bestCar->Owner().IsActive());
}

TEST_F(PlayerPages, AFlagReadsAsItsCountryCodeAndTheFlagOfNoCountryAsTheWorld) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto world = database.GetFlag(UniqueId::Empty);
    const auto spain = FlagData::Get(database.Flags(), "es");
    ASSERT_TRUE(world->isDefault);
    ASSERT_TRUE(spain);
    for (const auto& [flag, label] : {std::pair{world, "World"}, std::pair{spain, "ES"}}) {
        // The reply is replaced on each round before the profile opens, and the pop-up is closed
        // at the end, so each label comes from a new view.
        client->SetReply(
            "metagame.playerHandler.publicProfile",
            PublicProfile(flag->id.ToString(), "[1,0,0,0,0,0,0,0]", Profile().activeCarId.ToString()));
        ProfilePopUpView& view = OpenProfile(other);
        ASSERT_TRUE(view._profilePanel->IsActive());
        EXPECT_EQ(view._countryName->Text(), label);
        popUps.Back();
        Step();
    }
    // The picker names it so too.
    auto popUp = factory.CreateFlagSelectionPopUp();
    FlagSelectionPopUpView& picker = popUp->GetView();
    popUps.ShowPopUp(std::move(popUp));
    Step();
    // The picker lists one continent at a time, so the flag of no country is found only after its
    // own continent is shown.
    picker.ShowContinent(world->continent);
    const auto item =
        std::ranges::find(picker.FlagItems(), world->id, [](const auto& entry) { return entry->Id; });
    ASSERT_NE(item, picker.FlagItems().end());
    EXPECT_EQ((*item)->code->Text(), "World");
}

TEST_F(PlayerPages, AProfileClosedBeforeItsReplyDropsIt) {
    client->held.insert("metagame.playerHandler.publicProfile");
    // A Ref can tell that its object is gone, where a plain reference would dangle. The step after
    // Back lets the view be destroyed before the late reply is released.
    const Ref<ProfilePopUpView> view = OpenProfile(Profile().publicId);
    popUps.Back();
    Step();
    client->Release("metagame.playerHandler.publicProfile");
    Step();
    EXPECT_FALSE(view) << "its view went with it";
    EXPECT_THAT(log.Errors(), testing::IsEmpty()) << "and the reply touched nothing";
}

TEST_F(PlayerPages, PickingAFlagStoresItSendsItWithTheNameAndCloses) {
    auto popUp = factory.CreateFlagSelectionPopUp();
    FlagSelectionPopUpView& view = popUp->GetView();
    popUps.ShowPopUp(std::move(popUp));
    Step();
    // Another continent is shown first, so that flags left over from it would turn up in the check
    // of the European list.
    view.ShowContinent(Continent::AsiaPacific);
    view.ShowContinent(Continent::Europe);
    const auto& europe = view.FlagItems();
    ASSERT_FALSE(europe.empty());
    for (const auto& item : europe)
        EXPECT_EQ(game.configDatabase->Flags()[item->Id]->continent, Continent::Europe);
    // The id is copied before Selected is called, since the list belongs to the view and selecting
    // a flag makes the pop-up close.
    const UniqueId picked = europe.back()->Id;
    europe.back()->Selected();
    EXPECT_EQ(Profile().FlagId(), picked);
    EXPECT_EQ(client->Count("metagame.playerHandler.changeName"), 1u);
    EXPECT_EQ(client->bodies.back()["FlagID"].AsString(), picked.ToString());
    Step();
    EXPECT_FALSE(popUps.IsShowing());
}

TEST_F(PlayerPages, ANameThatTheServerRefusesIsTakenBackToWhatItStoredAndToldOnce) {
    constexpr const char* Route = "metagame.playerHandler.changeName";
    const std::string stored = Profile().Name();
    const UniqueId flag = Profile().FlagId();
    int refusals = 0;
    const Subscription told =
        game.OnActionRefused.Subscribe([&](const ErrorResponse&, ActionKind) { ++refusals; });
    // Records the order of name changes that listeners hear, so a brief return to a wrong name
    // would show up as an extra entry.
    std::vector<std::string> shown;
    const Subscription named =
        Profile().OnNameChanged.Subscribe([&](const auto& name) { shown.push_back(name); });
    client->held.insert(Route);

    // A name that the rule refuses is never sent; then two that it takes, both refused by the server.
    EXPECT_FALSE(game.Actions().ChangeName("    ").Done());
    EXPECT_TRUE(game.Actions().ChangeName("Mirabel").Done());
    const auto& flags = game.configDatabase->Flags();
    // Takes the second flag if the first is the player's own, so the change is a real one. This
    // local name hides the fixture's id of the same name.
    const UniqueId other = flags[size_t{flags[size_t{0}]->id == flag ? 1u : 0u}]->id;
    EXPECT_TRUE(game.Actions().ChangeFlag(other).Done());
    ASSERT_EQ(client->Count(Route), 2u);
    EXPECT_EQ(Profile().Name(), "Mirabel");
    // The first refusal comes while the flag change is still unanswered. That request carries the
    // name as well, so taking the name back now would contradict it.
    client->Release(Route, true);
    Step();
    EXPECT_EQ(Profile().Name(), "Mirabel") << "the later change answers for itself";
    client->Release(Route, true);
    Step();
    EXPECT_EQ(Profile().Name(), stored) << "the server's, and not the one between";
    EXPECT_EQ(Profile().FlagId(), flag);
    EXPECT_FALSE(Profile().Record().nameChosen) << "nor chosen, as the server has it";
    // Two entries in all: the local change, then one return to the stored name after the last
    // refusal. Neither the first refusal nor the blank name tells listeners anything.
    EXPECT_EQ(shown, (std::vector<std::string>{"Mirabel", stored}));
    EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace velkor
