/*
 * Drives the quick car switch from outside: a test stages balances, owned cars and fuel on the
 * profile, presents a controller, then calls the view's press handlers as a finger would. Results
 * are read from the widgets, from the view model's lists of available and attention cars, or from
 * the profile's active car. The navigator holds blank states, so a test can see where a press
 * leads. Step lets the panel and its dimmer move between presses.
 */
#include "screens/game/menu_state_params.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/quick_selection_controller.h"
#include "tests/screens/garage/garage_test_base.h"

namespace velkor {
namespace {

using State = CarThumbnailView::State;

class QuickSwitch : public GarageTest {
protected:
    QuickSwitch() {
        // TourMap and CarUpgrade are registered because presses and tests navigate to them. Home
        // goes on the stack here so that a current state exists before a controller is made.
        for (const auto id : {GameStateId::Home, GameStateId::TourMap, GameStateId::CarUpgrade})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.PushState(GameStateId::Home);
    }

    // The fixture keeps the controller, because the returned view belongs to it and Available and
    // Attention read its view model. Both need Present to have run first.
    QuickSelectionView& Present() {
        controller = factory.CreateQuickSelection();
        controller->Present(false);
        return controller->GetView();
    }

    std::string ModelOf(const CarThumbnailView::ViewModel& card) {
        return Profile().FindCar(card.carId)->Data()->config->name;
    }

    std::vector<std::string> Available() { return ModelsOf(controller->GetViewModel().availableCars); }
    std::vector<std::string> Attention() { return ModelsOf(controller->GetViewModel().requireAtentionCars); }

    std::vector<std::string> ModelsOf(const std::vector<CarThumbnailView::ViewModel>& cards) {
        std::vector<std::string> models;
        for (const auto& card : cards) models.push_back(ModelOf(card));
        return models;
    }

    Navigator& navigator = *uiContext.navigator;
    std::shared_ptr<QuickSelectionController> controller;
};

TEST_F(QuickSwitch, TheButtonShowsOnlyWhenThereIsAnotherCarToChoose) {
    SetBalance("blueprint_rally", 20);
    // With 20 blueprints in hand the price in coins decides: 499 is one short of an unlock, and
    // 500 below is enough.
    SetBalance("coins", 499);
    QuickSelectionView& view = Present();
    EXPECT_FALSE(view.button->IsActive());

    SetBalance("coins", 500);
    game.Resync();
    EXPECT_TRUE(view.button->IsActive());

    // Without coins the unlock no longer counts, so the second owned car has to keep the button up
    // by itself.
    SetBalance("coins", 0);
    Own("muscle");
    EXPECT_TRUE(view.button->IsActive());
}

TEST_F(QuickSwitch, CarsOutOfFuelAndAffordableUnlocksWantAttentionUnlocksFirst) {
    Own("rally");
    Own("coupe");
    EmptyTank("hatch");
    EmptyTank("coupe");
    SetBalance("blueprint_muscle", 30);
    // One coin short: muscle stays off the list at 999 and leads it at 1000.
    SetBalance("coins", 999);
    QuickSelectionView& view = Present();
    EXPECT_TRUE(view.currentCarNoFuel->IsActive());
    EXPECT_THAT(Available(), testing::ElementsAre("rally"));
    EXPECT_THAT(Attention(), testing::ElementsAre("coupe", "hatch"));

    SetBalance("coins", 1000);
    EXPECT_THAT(Attention(), testing::ElementsAre("muscle", "coupe", "hatch"));
}

TEST_F(QuickSwitch, ACarReadyToUnlockLeadsTheAttentionListEvenWhenEveryCarOutOfFuelIsStronger) {
    // Every car but the weakest is owned and out of fuel; the weakest can be unlocked.
    const auto cars = Profile().inventory.GetAllCars();
    // Strength is read from the same view model that the thumbnails use, so the test compares the
    // figures a player would see.
    const auto powerOf = [&](const std::shared_ptr<const CarItem>& car) {
        return CarThumbnailViewModelFactory::CarItemToViewModel(game, *car).powerRating;
    };
    const auto weakest = *std::ranges::min_element(cars, {}, powerOf);
    Stage(Profile(), [&](PlayerLedger player) {
        // Dropping the entry leaves the weakest car unowned even if the profile started with it.
        std::erase_if(player.record.cars,
                      [&](const auto& car) { return car.carId == weakest->GetUniqueId(); });
        for (const auto& car : cars) {
            if (car == weakest) continue;
            const auto owned = player.Car(car->GetUniqueId());
            owned->SetOwned(true);
            // Taking away exactly what is left empties the tank, whatever its size.
            owned->DecrementService(owned->CurrentService());
            player.Store(*owned);
        }
    });
    // If all the ratings were equal, first place would say nothing about strength, so the test
    // insists on a spread.
    ASSERT_LT(powerOf(weakest), powerOf(*std::ranges::max_element(cars, {}, powerOf)));
    SetBalance("blueprint_" + weakest->Data()->config->name, 1000);
    SetBalance("coins", 100000);
    Present();
    const auto attention = Attention();
    ASSERT_EQ(attention.size(), cars.size());
    EXPECT_EQ(attention.front(), weakest->Data()->config->name);
}

TEST_F(QuickSwitch, WithEveryOwnedCarOutOfFuelOnlyTheRefuelNoteAndTheAttentionListShow) {
    Own("rally");
    EmptyTank("hatch");
    EmptyTank("rally");
    QuickSelectionView& view = Present();
    view.ButtonPressed();
    EXPECT_TRUE(view.refuelCarsLabel->IsActive());
    EXPECT_FALSE(view.availableCarsSection->IsActive());
    EXPECT_TRUE(view.attentionCarsSection->IsActive());
}

TEST_F(QuickSwitch, ChoosingAnOwnedCarEquipsItAndKeepsThePanelOpenAtHome) {
    Own("rally");
    QuickSelectionView& view = Present();
    view.ButtonPressed();
    Step(30);
    // Two cars are chosen in turn, so at least one press has to change the active car, whichever
    // it was at the start.
    view.ThumbnailPressedEvent(CarThumbnailViewModelFactory::CarItemToViewModel(game, *Car("hatch")));
    EXPECT_EQ(Profile().activeCarId, Car("hatch")->GetUniqueId());

    view.ThumbnailPressedEvent(CarThumbnailViewModelFactory::CarItemToViewModel(game, *Car("rally")));
    EXPECT_EQ(Profile().activeCarId, Car("rally")->GetUniqueId());
    EXPECT_TRUE(view.IsPanelShown());
    // Front and back cover a list of two, so the check does not depend on how the cars are sorted.
    EXPECT_TRUE(view.CachedModel().availableCars.front().Has(State::Selected) ||
                view.CachedModel().availableCars.back().Has(State::Selected));
}

TEST_F(QuickSwitch, OnTheTourMapThePanelClosesFirst) {
    Own("rally");
    navigator.GotoState(GameStateId::TourMap);
    QuickSelectionView& view = Present();
    view.ButtonPressed();
    Step(30);
    view.ThumbnailPressedEvent(CarThumbnailViewModelFactory::CarItemToViewModel(game, *Car("rally")));
    // At home the car is equipped within the press itself; here the panel closes first, so both
    // checks wait.
    Step(30);
    EXPECT_EQ(Profile().activeCarId, Car("rally")->GetUniqueId());
    EXPECT_FALSE(view.IsPanelShown());
}

TEST_F(QuickSwitch, ChoosingACarNotOwnedOpensItsCarScreen) {
    SetBalance("blueprint_rally", 20);
    QuickSelectionView& view = Present();
    view.ButtonPressed();
    view.ThumbnailPressedEvent(CarThumbnailViewModelFactory::CarItemToViewModel(game, *Car("rally")));
    ASSERT_EQ(navigator.CurrentState(), GameStateId::CarUpgrade);
    // Casts to references throw when the type is wrong, so another kind of state or parameter
    // fails the test here.
    const auto& param =
        dynamic_cast<const CarUpgradeStateParam&>(*dynamic_cast<BlankState&>(navigator.State()).param);
    EXPECT_EQ(param.car, Car("rally"));
    EXPECT_EQ(param.part, CarPartIdentifier::master);
    EXPECT_EQ(Profile().activeCarId, Car("hatch")->GetUniqueId());
}

TEST_F(QuickSwitch, OpeningAndClosingQuicklyLeavesTheDimmerAsTheLastActionWants) {
    Own("rally");
    QuickSelectionView& view = Present();
    view.ButtonPressed();
    // Two steps are meant to catch the fade on its way. A fade that ran on after being replaced
    // would leave the wrong alpha once the 60 steps have passed.
    Step(2);
    view.HideButtonPressed();
    Step(2);
    view.ButtonPressed();
    Step(60);
    EXPECT_FLOAT_EQ(view.dimmerBackground->Alpha(), 0.35f);
    EXPECT_TRUE(view.IsPanelShown());
    view.HideButtonPressed();
    Step(1);
    view.ButtonPressed();
    Step(1);
    view.HideButtonPressed();
    Step(60);
    EXPECT_FLOAT_EQ(view.dimmerBackground->Alpha(), 0.0f);
    EXPECT_FALSE(view.IsPanelShown());
}

TEST_F(QuickSwitch, AfterAReconnectItFollowsTheNewProfile) {
    Own("rally");
    QuickSelectionView& view = Present();
    // Present is not called again. The old profile owned rally, so a controller still reading it
    // would keep the button up.
    SignIn(MakeProfile());
    game.Resync();
    EXPECT_FALSE(view.button->IsActive());
    Own("rally");
    EXPECT_TRUE(view.button->IsActive());
}

}  // namespace
}  // namespace velkor
