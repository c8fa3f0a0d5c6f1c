/*
 * Checks where the rows of the blueprint and upgrade-kit pop-ups lead. The fixture puts blank
 * states under the destinations and starts from a car screen above Home. Go opens one pop-up and
 * presses a row; the test then compares the state reached, the store section asked for and the
 * pop-up left on top, and goes back to see that Home is all that remains.
 */
#include "screens/garage/get_items_pop_ups.h"

#include "progression/tour_map/tour_details_pop_up.h"
#include "screens/game/menu_state_params.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using enum GameStateId;

/// The two pop-ups that tell where blueprints and upgrade kits come from, over blanks for where they lead.
class GetItemsPopUps : public GarageTest {
protected:
    GetItemsPopUps() {
        for (const auto id : {Home, Store, TrophyRoad, CarUpgrade})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.PushState(Home, nullptr, true);
        navigator.PushState(CarUpgrade);
        Step(2);
    }

    /// Shows the pop-up of that kind for the rally and presses the row's button.
    void Go(bool blueprints, int row) {
        // The common base lets both pop-ups be shown and pressed the same way. Blueprints are
        // sought for the rally, kits for the hatch's engine.
        std::shared_ptr<AFindItemsPopupController> popUp;
        if (blueprints) {
            popUp = factory.CreateGetBlueprintsController(Car("rally"));
        } else {
            popUp = factory.CreateGetUpgradeKitController(Car("hatch"), CarPartIdentifier::engine);
        }
        popUps.ShowPopUp(popUp);
        Step(2);
        ASSERT_EQ(popUps.Peek(), popUp);
        popUp->GetView().GoCallback(row);
        Run(0.5);
    }

    std::string Section() const {
        // Reads the section from the parameter the blank state was entered with. A parameter of
        // another type, or none, makes the outer cast null and yields std::string().
        const auto* param = dynamic_cast<const StoreStateParams*>(
            dynamic_cast<const BlankState&>(navigator.State()).param.get());
        return param && param->scrollToSection ? *param->scrollToSection : std::string();
    }

    Navigator& navigator = *uiContext.navigator;
    PopUpManager& popUps = *uiContext.popUpManager;
};

TEST_F(GetItemsPopUps, EachRowLeadsToItsScreenFromAFreshHome) {
    struct Case {
        bool blueprints;
        int row;
        GameStateId screen;
        const char* section;
        bool tourDetails;
    };
    for (const Case& c : {Case{true, 0, Store, "ChestBlueprint", false}, Case{true, 1, TrophyRoad, "", false},
                          Case{true, 2, Home, "", true}, Case{false, 0, Store, "ChestUpgradeKit", false},
                          Case{false, 1, TrophyRoad, "", false}, Case{false, 2, Home, "", true}}) {
        SCOPED_TRACE(testing::Message() << (c.blueprints ? "blueprints" : "kits") << ", row " << c.row);
        Go(c.blueprints, c.row);
        EXPECT_EQ(navigator.CurrentState(), c.screen);
        EXPECT_EQ(Section(), c.section);
        EXPECT_EQ(std::dynamic_pointer_cast<TourDetailsPopUpController>(popUps.Peek()) != nullptr,
                  c.tourDetails);
        // Rows 0 and 1 leave no pop-up behind; row 2 replaces it with the tour details over Home.
        EXPECT_EQ(popUps.IsShowing(), c.tourDetails) << "the pop-up itself has gone";
        // The way back leads home, not to the car screen the pop-up was opened from.
        if (c.screen != Home) {
            navigator.Back();
            Run(0.5);
        }
        EXPECT_EQ(navigator.CurrentState(), Home);
        // The car screen must be gone from the history too, not merely covered.
        EXPECT_FALSE(navigator.CanBack());
        // Removes the tour details that row 2 leaves open, then puts the car screen back over
        // Home, so that the next case starts as the first did.
        popUps.ClearStack();
        navigator.PushState(CarUpgrade);
        Step(2);
    }
}

}  // namespace
}  // namespace velkor
