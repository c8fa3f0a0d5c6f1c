#include "app/app.h"
#include "app/game_client.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "backend/storage/player_store.h"
#include "data/cars/car_item.h"
#include "engine/io/user_folders.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "platform/system/player_storage.h"
#include "race/controllers/game_controller.h"
#include "screens/match/client_local_match.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/screens/race/pupil.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr double RaceLimitSeconds = 400.0;

/// A new player's first launch against the backend in the same process, played by presses alone.
class FirstTimeFlowTest : public WorldTest {
public:
    FirstTimeFlowTest() {
        UsePlayerStorage(world, UserFolders::Under(folder.Path()));
        backend = std::make_unique<InProcessBackend>(InProcessBackend::Settings{folder.Path()});
        client = &GameClient::Start();
        App::Start(*client, {AddressProvider{fmt::format("{}:{}", InProcessBackend::Host, backend->Port())}});
    }

    GameStateId Screen() const {
        return static_cast<GameStateId>(client->UI().navigator->CurrentState().value);
    }
    bool On(GameStateId screen) const {
        return Screen() == screen && client->UI().navigator->State().Active() &&
               !client->UI().popUpManager->IsShowing();
    }
    bool Reaches(GameStateId screen, double limit = 30.0) {
        return RunUntil([&] { return On(screen); }, limit);
    }
    bool Shows(const std::string& text, double limit = 10.0) {
        return RunUntil([&] { return ui.Shows(text); }, limit);
    }
    bool Hints(std::string_view key, double limit = 10.0) { return Shows(LocalizedText(key), limit); }
    /// Presses whatever the blocker's hole lets through, as the hand shows.
    void PressTheHighlight() {
        ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("Hole"); }, 5.0));
        Run(0.5);
        ui.ClickAt(ui.Find("Hole").WorldCenter());
        Run(0.5);
    }

    /// Where the player is stuck, for a failure's message.
    std::string Situation() {
        std::string texts;
        for (const std::string& text : ui.Texts()) texts += text + " | ";
        return fmt::format("on {} ({}) with {}", EnumName(Screen()),
                           client->Game().clientMatch ? "racing" : "no race", texts);
    }

    bool Finished(std::string_view step) const {
        return client->Game().ftueProfile && client->Game().ftueProfile->IsStepFinished(step);
    }
    std::vector<std::string> StoredSteps() {
        const auto stored =
            backend->Backend().Store().FindByPublicId(client->Game().privateProfile->publicId);
        return stored ? stored->record.profile.ftue.completedSteps : std::vector<std::string>{};
    }

    ICar* PlayerCar() const {
        const auto* local = dynamic_cast<ClientLocalMatch*>(client->Game().clientMatch.get());
        AGameController* race = local ? local->GameController() : nullptr;
        if (!race) return nullptr;
        for (const auto& [id, driver] : race->AllDrivers()) {
            const Ref<ICar>* car = FindValue(race->AllCars(), id);
            if (car && driver.publicId == client->Game().privateProfile->publicId) return car->Get();
        }
        return nullptr;
    }

    /// Drives the two tutorial races as a new player does, and goes on through the podium to home.
    void PlayTheTutorial() {
        Pupil pupil{ui};
        const auto atHome = [&] {
            pupil.Play(PlayerCar());
            for (const char* button : {"general.continue", "podium.claim"})
                if (ui.CanClick(button)) ui.Click(button);
            return On(GameStateId::Home);
        };
        ASSERT_TRUE(RunUntil(atHome, 2 * RaceLimitSeconds)) << Situation();
        EXPECT_TRUE(Finished("IntroStep"));
        EXPECT_TRUE(Finished("FirstRaceStep"));
    }

    /// From home to the stage-up level of the module that the hand picks, and back to the lobby.
    void UpgradeTheFirstModule() {
        ASSERT_TRUE(Hints("ftue.stage_up.home.msg.1"));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(GameStateId::Cars));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(GameStateId::CarUpgrade));
        ASSERT_TRUE(Hints("ftue.stage_up.car_upgrade.msg.1"));
        PressTheHighlight();
        PressTheHighlight();
        ASSERT_TRUE(Reaches(GameStateId::ModuleUpgrade));
        for (int upgrade = 1; upgrade <= 3; ++upgrade) {
            ASSERT_TRUE(RunUntil([&] { return ui.CanClick("Upgrade"); }, 10.0)) << upgrade;
            ui.Click("Upgrade");
            Run(2.0);
        }
        ASSERT_TRUE(RunUntil([&] { return Finished("StageUpStep"); }, 10.0));
        ASSERT_TRUE(
            Shows(LocalizedText("ftue.stage_up.module_upgrade.msg.2", LocalizedText("car_parts.engine"))));
        PressTheHighlight();
        ASSERT_TRUE(Reaches(GameStateId::Home));
    }

    TemporaryFolder folder;
    std::unique_ptr<InProcessBackend> backend;
    GameClient* client = nullptr;
    UIDriver ui{world, [this] { Step(); }};
};

TEST_F(FirstTimeFlowTest, TheHandLeadsANewPlayerFromTheTutorialRacesToTheFirstOnlineRace) {
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    ASSERT_NO_FATAL_FAILURE(UpgradeTheFirstModule());

    ASSERT_TRUE(Hints("ftue.set_name.home.msg.1"));
    ui.Click("Continue");
    ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("change_name.save"); }, 5.0));
    ui.Type("Mirabel");
    ui.Click("change_name.save");
    ASSERT_TRUE(RunUntil([&] { return Finished("SetNameStep"); }, 10.0));

    ASSERT_TRUE(Hints("ftue.first_online_match.home.msg.1"));
    PressTheHighlight();
    ASSERT_TRUE(Reaches(GameStateId::TourMap));
    ASSERT_TRUE(Hints("ftue.first_online_match.map.msg.1", 20.0));
    PressTheHighlight();
    ASSERT_TRUE(RunUntil([&] { return ui.IsVisible("Hole"); }, 10.0));
    PressTheHighlight();
    // The press reaches the tour's play button, which asks the backend for a race.
    ASSERT_TRUE(
        RunUntil([&] { return Screen() == GameStateId::Matchmaking || ui.Shows("No race found"); }, 10.0))
        << Situation();
    EXPECT_FALSE(ui.IsVisible("Hole")) << "no hint is left over the search";

    // Each step is done once, here and on the server, in the order that the hand took.
    EXPECT_EQ(StoredSteps(),
              (std::vector<std::string>{"IntroStep", "FirstRaceStep", "StageUpStep", "SetNameStep"}));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace velkor
