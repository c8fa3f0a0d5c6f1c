/*
 * Builds the world that the HUD tests share: a signed-in player, the built-in configuration, the
 * game states and the screens a race needs. The constructor fills client, LoadRace passes it to a
 * new offline race and adds the cars, and CountDown starts the driving, so the calls must come in
 * that order. Tests may swap parts of client between construction and LoadRace.
 */
#include "tests/screens/race/hud_test_base.h"

#include "car/car.h"
#include "engine/allocation/allocation_count.h"
#include "engine/canvas/canvas.h"
#include "engine/render/scene/camera.h"
#include "metagame/profile/profile_record.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "race/offline/bot_race.h"
#include "screens/game/game_state_table.h"
#include "screens/view_templates.h"
#include "services/analytics/velkor_analytics.h"
#include "services/preferences/velkor_app_preferences.h"
#include "tests/metagame/offline_player.h"

namespace velkor {
namespace {

// Kept across scenes because the fixture goes on using this camera after a race has loaded a scene
// of its own.
Camera& CreateIdleCamera() {
    SceneObject& object = SceneObject::Create("IdleCamera");
    object.KeepAcrossScenes();
    return object.AddComponent<Camera>();
}

}  // namespace

HudTest::HudTest() : UITest(AllViewTemplates()), cameras(CreateIdleCamera()) {
    game.configDatabase = ConfigDatabase::BuiltIn();
    game.SignIn(MakeProfile());
    game.analytics = std::make_shared<NullVelkorAnalytics>();
    game.preferences = std::make_shared<VelkorAppPreferences>();
    game.preferences->SetupSelectedControl(ControlType::Keyboard);
    // Makes the fixture the game's app, so a request to go to the menu ends in LoadMenu below and
    // is counted.
    game.app = this;
    RegisterGameStates(*uiContext.navigator, factory, cameras);
    client.screens = std::make_shared<RaceScreens>(game, uiContext);
    client.inputHandlerFactory = std::make_shared<ArcadeCarInputHandlerFactory>();
}

HudTest::~HudTest() {
    // Tests that only show single views never load a race.
    if (race) race->Release();
}

void HudTest::LoadRace(GameMode mode, int bots, int laps) {
    // One name for each bot, so a race can have seven at most. The name with tags in it is there
    // to be shown literally.
    constexpr std::array Names{"Mira", "Okoro", "<b>Lind</b>", "Sato", "Reyes", "Noor", "Zoë"};
    const ConfigDatabase& database = *game.configDatabase;
    const auto track = database.Tracks()[0];
    const MatchConfig config{.gameMode = mode,
                             .trackId = track->id,
                             .abilityConfig = database.GetGameData().Mode(mode).ability,
                             .numberOfLaps = laps};
    const auto driver = [&](std::string name) {
        return DriverInfo{.playerName = std::move(name),
                          .flagId = database.RandomFlag()->id,
                          .deck = BotRace::Deck(database, database.Cars()[0]->id)};
    };
    race = GameControllerFactory().Create(mode, UniqueId(), false);
    race->SetClientOnlyDependencies(client);
    race->Setup(RaceSetup::For(database, track, config, RaceRole::Offline));
    // Slots are recorded as the race reports them, and only in a versus race.
    if (mode == GameMode::Versus)
        race->AbilityRace()->OnPlayerPressAbility([this](int slot) { abilitiesSent.push_back(slot); });
    // The player takes the grid slot after the last bot: with five bots they fill 0 to 4 and the
    // player starts from 5, in sixth place.
    race->AddLocalPlayerCar(Player, driver("Valentina"), bots, 0.0f);
    for (int slot = 0; slot < bots; ++slot) {
        race->AddBotCar(Player + 1 + slot, driver(Names[slot]), slot, BotBehaviourConfig::Default(),
                        BotProfileConfig::Standard("defaultOffline"));
    }
    // Cars may take some frames to appear. A failed ASSERT leaves only this function, and the test
    // that called it runs on.
    ASSERT_TRUE(RunUntil([&] { return std::ssize(race->AllCars()) == bots + 1; }));
    Step(2);
}

void HudTest::CountDown(float seconds) {
    // The race starts from the countdown's callback, so the wait below covers both the count and
    // the change of state.
    race->StartCountDownClient([this] { race->StartRace(); }, seconds);
    ASSERT_TRUE(RunUntil([&] { return race->CurrentState().currentState == RaceState::State::InRace; }));
}

Vector2 HudTest::CarInput() const {
    return PlayerCar().Owner().GetComponent<ACarInputHandler>()->CurrentInput();
}

Task<> HudTest::LoadMenu(MenuOptions) {
    // Loads nothing: tests need to know only that the menu was asked for, and how often.
    ++menuLoads;
    return {};
}

// Counts allocations made by stepping and painting together, as the difference of two readings, so
// whatever was allocated earlier does not matter. The commands are reset before each paint so that
// they do not pile up from frame to frame.
uint64_t Hud::AllocationsOver(int frames) {
    const uint64_t before = AllocationCount();
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        commands.Reset();
        Service<Canvas>().Paint(commands);
    }
    return AllocationCount() - before;
}

}  // namespace velkor
