/*
 * Checks that garage screens let go of the old profile's cars when a reconnect brings a new one.
 * The fixture registers the real car, module and customization states over a blank Home, and its
 * helpers open a state, replace the profile and find the controller on show. One test reconnects
 * while another screen covers the car screen and then goes back to it; the other keeps a set of
 * module tabs open across the reconnect and upgrades the new car.
 */
#include "art/showroom/showroom_scenes.h"
#include "screens/game/menu_state_params.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/garage_states.h"
#include "screens/garage/module_selector_controller.h"
#include "tests/screens/garage/garage_test_base.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

/// The garage's own states over the offline player, whom a reconnect replaces with a fresh copy.
class GarageReconnect : public GarageTest {
protected:
    // The showroom scenes are registered before any state is entered.
    GarageReconnect() {
        showroom::RegisterScenes();
        navigator.RegisterState(GameStateId::Home, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::CarUpgrade, std::make_shared<CarUpgradeState>(factory, cameras));
        navigator.RegisterState(GameStateId::ModuleUpgrade,
                                std::make_shared<ModuleUpgradeState>(factory, cameras));
        navigator.RegisterState(GameStateId::Customization,
                                std::make_shared<CustomizationState>(factory, cameras));
        navigator.GotoState(GameStateId::Home);
        Step(2);
    }

    void Shows(GameStateId id, std::shared_ptr<IGameStateParam> param) {
        navigator.PushState(id, std::move(param));
        // Entering a state can take a while, so this waits up to 5.0 for it to become active
        // before the test goes on.
        ASSERT_TRUE(RunUntil([&] { return navigator.State().Active(); }, 5.0)) << EnumName(id);
        Step(2);
    }

    // The profile is replaced first and the resync announces it, so listeners already find the new
    // cars. Car pointers taken earlier still refer to the old profile.
    void Reconnect() {
        SignIn(MakeProfile());
        game.Resync();
        Step(2);
    }

    template <class T>
    std::shared_ptr<T> Shown() {
        // The cast to a reference throws std::bad_cast if the current state is not an AGameState.
        return dynamic_cast<AGameState&>(navigator.State()).FindController<T>();
    }

    Navigator& navigator = *uiContext.navigator;
};

TEST_F(GarageReconnect, TheCarScreenUnderAReconnectComesBackWithTheNewProfilesCar) {
    for (const GameStateId above : {GameStateId::ModuleUpgrade, GameStateId::Customization}) {
        SCOPED_TRACE(EnumName(above));
        // Holding this pointer keeps the old car alive, so the new car cannot reuse its address
        // and the pointer comparisons below stay meaningful.
        const auto stale = Car("hatch");
        auto carScreen = std::make_shared<CarUpgradeStateParam>();
        carScreen->car = stale;
        Shows(GameStateId::CarUpgrade, carScreen);
        if (above == GameStateId::ModuleUpgrade) {
            auto param = std::make_shared<ModuleUpgradeStateParam>();
            param->car = stale;
            param->part = CarPartIdentifier::engine;
            Shows(above, param);
        } else {
            auto param = std::make_shared<CustomizationStateParam>();
            // This screen is opened by the car's id, whereas the module screen is handed the car
            // itself.
            param->selectedCarId = stale->GetUniqueId();
            Shows(above, param);
        }
        Reconnect();
        navigator.Back();
        // Both conditions are needed: the car screen has to be the current state again and also
        // have finished entering.
        ASSERT_TRUE(RunUntil(
            [&] { return navigator.CurrentState() == GameStateId::CarUpgrade && navigator.State().Active(); },
            5.0));
        ASSERT_NE(Car("hatch"), stale);
        EXPECT_EQ(Shown<CarLevelUpViewController>()->SelectedCar(), Car("hatch"));
        navigator.GotoState(GameStateId::Home);
        Step(2);
    }
}

TEST_F(GarageReconnect, TheModuleTabsFollowTheUpgradesOfTheNewProfile) {
    const auto tabs = factory.CreateModuleSelector("", Car("hatch"), CarPartIdentifier::engine);
    tabs->Present(false);
    Reconnect();
    // Read after the reconnect, so a later difference comes from the upgrade and not from the
    // change of profile.
    const std::string before = tabs->GetView().GetModuleSelectorTabView(0).statValue->Text();

    const auto hatch = Car("hatch");
    StageCar(Profile(), hatch->GetUniqueId(), [&](CarItem& staged) {
        staged.SetCurrentAbsoluteLevel(CarPartIdentifier::engine,
                                       hatch->GetMaxAbsoluteLevel(CarPartIdentifier::engine));
    });
    // Raised on the new profile. Tabs still listening to the old one would miss it and keep the
    // earlier text.
    Profile().OnModuleUpgraded();
    EXPECT_NE(tabs->GetView().GetModuleSelectorTabView(0).statValue->Text(), before);
    EXPECT_TRUE(tabs->GetView().GetModuleSelectorTabView(0).maxLabelContainer->IsActive());
}

}  // namespace
}  // namespace velkor
