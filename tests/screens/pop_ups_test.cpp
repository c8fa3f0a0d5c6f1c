
/*
 * Runs the general pop-ups and the prompt for a new car on a small stack of screens, and checks
 * what is shown, saved, sent or opened next. Apart from the prompt, the registered screens are
 * blank states that keep the parameter they were pushed with, so a test can see where a button led
 * and with what. Two small doubles write down ratings and server requests in the order they come.
 */
#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "screens/cars/new_car_unlocked_prompt.h"
#include "screens/game/menu_state_params.h"
#include "screens/popups/change_name_pop_up.h"
#include "screens/popups/confirmation_pop_up_controller.h"
#include "screens/popups/force_update_pop_up.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/pending_chest_popup.h"
#include "screens/popups/processing_pop_up.h"
#include "screens/popups/rate_me_pop_up.h"
#include "screens/popups/short_lived_message.h"
#include "screens/startup/connecting.h"
#include "services/rating/velkor_rate_me.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// Stars and comments go into one list, so a test can check their order as well as their content.
// The other numbers are ignored.
class RatingLog final : public NullVelkorAnalytics {
public:
    void RateMeRated(int stars, int) override { lines.push_back(std::to_string(stars)); }
    void RateMeComment(int, int, const std::string& comment) override { lines.push_back(comment); }

    std::vector<std::string> lines;
};

class RequestLog final : public NullMetagameClient {
public:
    // Reports a connection, so that the game has a server to send its changes to.
    bool IsConnected() const override { return true; }
    Task<RawReply> Request(std::string route, Json body) override {
        // The route and the body are copied into the list first, because the next line moves both
        // away.
        requests.emplace_back(route, body);
        return NullMetagameClient::Request(std::move(route), std::move(body));
    }

    std::vector<std::pair<std::string, Json>> requests;
};

class PopUps : public ScreenTest {
protected:
    PopUps() {
        showroom::RegisterScenes();
        for (const auto id :
             {GameStateId::Home, GameStateId::Cars, GameStateId::CarUpgrade, GameStateId::Chest})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::NewCarUnlockedPromptState,
                                std::make_shared<NewCarUnlockedPromptState>(factory, cameras));
        navigator.PushState(GameStateId::Home);
    }

    void PushNewCarPrompt() {
        navigator.PushState(
            GameStateId::NewCarUnlockedPromptState,
            std::make_shared<NewCarUnlockedPromptState::Param>(game.privateProfile->activeCarId));
    }

    template <class T>
    T& CurrentParam() {
        // Works only while a blank state is on top. Both casts are to references and throw
        // std::bad_cast on a mismatch, so a wrong screen or a wrong type of parameter fails the
        // test by itself.
        return dynamic_cast<T&>(*dynamic_cast<BlankState&>(navigator.State()).param);
    }

    Navigator& navigator = *uiContext.navigator;
    PopUpManager& popUps = *uiContext.popUpManager;
};

TEST_F(PopUps, AResyncUnderAnOpenPopUpRedrawsTheScreenAndRenamesTheNewProfile) {
    PushNewCarPrompt();
    Run(1.0);
    popUps.ShowPopUp(factory.CreateChangeNamePopUp(false));
    Step();
    EXPECT_EQ(ui.TextOf("Level"), "Level 3");

    // Another player signs in, whose car is two levels higher.
    ProfileResponse higher = OfflineProfileReply();
    for (auto& car : higher.profile.cars) {
        // Part levels count from zero and the label from one: 4 reads as "Level 5", as the "Level
        // 3" above stands for 2.
        if (car.carId == higher.profile.activeCarId) car.parts[CarPartIdentifier::master] = 4;
    }
    // The new profile and connection are in place before Resync, which redraws the screen under
    // the pop-up. The pop-up stays open through this, and the name typed into it must reach the
    // new profile.
    SignIn(MakeProfile(higher));
    ConnectTo(OfflineMetagameClient::StandardReplies());
    game.Resync();
    EXPECT_EQ(ui.TextOf("Level"), "Level 5");

    ui.Type("Mirabel");
    ui.Click("change_name.save");
    EXPECT_EQ(game.privateProfile->Name(), "Mirabel");
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(PopUps, AStateLeftWhileItsSceneLoadsPresentsNothing) {
    PushNewCarPrompt();
    // Pushed with no frame in between, so the prompt is left before its scene can finish loading.
    // The run that follows gives a late load time to show itself, and the scene must not stay
    // loaded either.
    navigator.PushState(GameStateId::Cars);
    Run(1.0);
    EXPECT_FALSE(ui.IsVisible("new_car.unlock"));
    EXPECT_FALSE(Service<Scenes>().IsLoaded(showroom::GarageScene));
}

TEST_F(PopUps, UnlockingANewCarLeadsToItsUpgradeAndBackToTheCarList) {
    PushNewCarPrompt();
    Run(1.0);
    ui.Click("new_car.unlock");
    EXPECT_EQ(CurrentParam<CarUpgradeStateParam>().car, game.privateProfile->ActiveCar());
    // The car list was never visited, yet it lies under the upgrade screen. The prompt is no
    // longer on the stack, so going back does not show it again.
    for (const auto expected : {GameStateId::Cars, GameStateId::Home}) {
        Await(navigator.Back());
        EXPECT_EQ(navigator.CurrentState(), expected);
    }
}

TEST_F(PopUps, GoingBackFromTheOnlyScreenLeadsHome) {
    PushNewCarPrompt();
    // Leaves the prompt on screen with nothing beneath it, so its button has no earlier screen to
    // return to and must lead home.
    navigator.Pop();
    Run(1.0);
    ui.Click("new_car.later");
    EXPECT_EQ(navigator.CurrentState(), GameStateId::Home);
    EXPECT_FALSE(ui.IsVisible("new_car.later"));
}

TEST_F(PopUps, TheCarCardsBadgesDependOnWhereItIsShown) {
    // Raising each part to its own maximum leaves nothing to upgrade. The regular and matchmaking
    // cards then carry the badge for a full car, while the prompt shows an available level-up and
    // no such badge.
    StageCar(Profile(), game.privateProfile->activeCarId, [](CarItem& maxed) {
        for (const auto part : GetAllCarParts())
            maxed.SetCurrentAbsoluteLevel(part, maxed.GetMaxAbsoluteLevel(part));
    });
    const CarItem& car = *game.privateProfile->ActiveCar();
    for (const auto type : {CarMakerModelType::Regular, CarMakerModelType::Matchmaking,
                            CarMakerModelType::NewCarUnlockedPrompt}) {
        const CarMakerModel model = CarMakerModelFactory::CreateModel(type, game, car);
        EXPECT_EQ(model.levelUpAvailable, type == CarMakerModelType::NewCarUnlockedPrompt);
        EXPECT_EQ(model.isMaxed, type != CarMakerModelType::NewCarUnlockedPrompt);
    }
}

TEST_F(PopUps, ThePendingChestLeadsToItsOpening) {
    const UniqueId chestId = game.configDatabase->GetGachaRewards().begin()->first;
    popUps.ShowPopUp(factory.CreatePendingChetPopup(chestId));
    ui.Click("pending_chest.collect");
    EXPECT_EQ(CurrentParam<ChestStateParam>().chests, std::vector{chestId});
}

TEST_F(PopUps, OnlyAValidNameIsSaved) {
    // The second value is the name as saved, or null if it is refused. Length counts characters
    // and not bytes: "Añá" has three and fails, though it takes five bytes in UTF-8, and "Añás"
    // has four and passes. The last name has 19 characters and is cut to 15. U+2067 is an
    // invisible mark that changes the direction of text.
    const std::pair<const char*, const char*> cases[] = {{" PLAYER ", nullptr},
                                                         {"Añá", nullptr},
                                                         {"    ", nullptr},
                                                         {"Fast\u2067Car", nullptr},
                                                         {"Player1", "Player1"},
                                                         {"Añás", "Añás"},
                                                         {"ñ234567890123456789", "ñ23456789012345"}};
    for (const auto& [typed, saved] : cases) {
        const std::string before = game.privateProfile->Name();
        popUps.ShowPopUp(factory.CreateChangeNamePopUp(true));
        ui.Type(typed);
        // This pop-up was created with true, and then offers no way to close it without a name.
        EXPECT_FALSE(ui.IsVisible("Close"));
        EXPECT_EQ(ui.IsVisible("NameTip"), !saved) << typed;
        ui.Click("change_name.save");
        EXPECT_EQ(popUps.IsShowing(), !saved) << typed;
        EXPECT_EQ(game.privateProfile->Name(), saved ? saved : before);
        // A refused name leaves the pop-up open, and the next round needs to start with none
        // showing.
        popUps.ClearStack();
    }
}

TEST_F(PopUps, OnlyANameThatHasChangedIsSentToTheServer) {
    const auto server = std::make_shared<RequestLog>();
    game.UseProviders(std::make_shared<Providers>(server, game.configDatabase));
    // The stored name is set to the first one typed, so saving it changes nothing: the pop-up
    // closes as usual, but the log must hold "Mirabel" alone.
    Stage(Profile(), [](PlayerLedger player) { player.record.name = "Maxine"; });
    for (const char* typed : {"Maxine", "Mirabel"}) {
        popUps.ShowPopUp(factory.CreateChangeNamePopUp(false));
        ui.Type(typed);
        ui.Click("change_name.save");
        EXPECT_FALSE(popUps.IsShowing());
    }
    ASSERT_EQ(server->requests.size(), 1u);
    const auto& [route, body] = server->requests.front();
    EXPECT_EQ(route, "metagame.playerHandler.changeName");
    EXPECT_EQ(body["Name"].AsString(), "Mirabel");
}

TEST_F(PopUps, OnlyAPoorRatingAsksForAComment) {
    const auto ratings = std::make_shared<RatingLog>();
    game.rateMe = std::make_shared<VelkorRateMe>(ratings);
    popUps.ShowPopUp(factory.CreateRateMePopUpController());
    // Presses the place of the button before a star is chosen. Nothing may be rated, or the list
    // below would not begin with "4".
    ui.ClickAt(ui.Find("rate_me.rate").WorldCenter());
    // The last star clicked counts, so this rates 4 and closes at once. The second round rates 3,
    // which keeps the pop-up open for a comment.
    for (const char* name : {"Star3", "Star4", "rate_me.rate"}) ui.Click(name);
    EXPECT_FALSE(popUps.IsShowing());

    popUps.ShowPopUp(factory.CreateRateMePopUpController());
    for (const char* name : {"Star3", "rate_me.rate", "InputBox"}) ui.Click(name);
    ui.Type("More tracks");
    ui.Click("rate_me.submit");
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_THAT(ratings->lines, ElementsAre("4", "3", "More tracks"));
}

TEST_F(PopUps, APopUpThatOpensAnotherClosesOnlyItself) {
    int updates = 0;
    // The pop-up stays open even though its callback returns true, which is why the button can be
    // pressed twice and updates reaches 2.
    const auto update = factory.CreateForceUpdateController([&] { return ++updates > 0; });
    const auto info = factory.CreateInfoPopUp({"Title", "Message"}, [&] { popUps.ShowPopUp(update); });
    // Each answer opens the next pop-up from within its own callback. If the one that was answered
    // then closed whatever is on top, it would take the new one away and the chain of clicks would
    // break.
    popUps.ShowPopUp(
        factory.CreateHCConfirmationPopUp("Title", "Message", "20", "No", "icons/gem", [&](bool yes) {
            if (yes) popUps.ShowPopUp(info);
        }));
    for (const char* name : {"Yes", "Ok", "force_update.update", "force_update.update"}) ui.Click(name);
    EXPECT_EQ(updates, 2);
    // A pop-up on top must block the button below it. Going back twice then empties the stack,
    // which shows that the first two pop-ups had really gone.
    popUps.ShowPopUp(factory.CreateProcessingPopUp());
    Step();
    EXPECT_FALSE(ui.CanClick("force_update.update"));
    popUps.Back();
    EXPECT_EQ(popUps.Peek(), update);
    popUps.Back();
    EXPECT_FALSE(popUps.IsShowing());
}

TEST_F(PopUps, TheConnectingBarCreepsFreezesOnFailureAndStartsOver) {
    const auto connecting = factory.CreateConnectingController();
    const auto shown = [&] { return connecting->GetView().progressBar->Value(); };
    connecting->Present(false);
    connecting->UpdateProgress(0.4f);
    // The bar moves on by itself between reports: from the reported 0.4 it reaches about 0.6 in
    // 1.8 seconds. After the failure another second must add nothing.
    Run(1.8);
    EXPECT_NEAR(shown(), 0.6f, 0.02f);
    connecting->UpdateState(ConnectingModel::State::Fail);
    Run(1.0);
    EXPECT_NEAR(shown(), 0.6f, 0.02f);
    EXPECT_TRUE(ui.Shows("No connection"));
    // The new value lies below what the bar shows. It must start over from 0.1 instead of holding
    // its highest value, and one step of creeping makes that 11 %.
    connecting->UpdateProgress(0.1f);
    connecting->UpdateState(ConnectingModel::State::Connecting);
    Step();
    EXPECT_EQ(ui.TextOf("ConnectionState"), "11 %");
    connecting->Dismiss();
    Step(2);
    // A report may still come after the dismissal. No expectation follows; the call just has to
    // return.
    connecting->UpdateProgress(1.0f);
}

TEST_F(PopUps, AShortLivedMessageCallsBackOnceAndGoes) {
    int calls = 0;
    popUps.ShowPopUp(std::make_shared<ShortLivedMessageViewController>(uiContext, "Saved", [&] { ++calls; }));
    Run(1.0);
    EXPECT_TRUE(ui.Shows("Saved"));
    // Runs well past the end of the message, so a callback that fired again would raise the count
    // above one.
    Run(5.0);
    EXPECT_FALSE(popUps.IsShowing());
    EXPECT_EQ(calls, 1);
}

TEST_F(PopUps, AStoredControlSchemeThatIsUnknownFallsBackToTheDefault) {
    const ControlType standard = game.configDatabase->GetInputConfig().DefaultControl();
    // The unknown name is stored before the preferences object is made, so it is there whether the
    // value is read on construction or in SetupSelectedControl.
    Service<Preferences>().SetString("velkor.settings_selected_control", "Telepathy");
    VelkorAppPreferences preferences;
    preferences.SetupSelectedControl(standard);
    EXPECT_EQ(preferences.SelectedControl(), standard);
}

}  // namespace

}  // namespace velkor
