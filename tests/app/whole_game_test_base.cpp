/*
 * Runs the game, its backend and, when one is added, a rival in virtual time. Each launch builds a
 * fresh world on the same data folder, and Step ticks the player's world, then the rival's, then
 * the shared clock from which their dates come. Waits for a condition go through RunUntil, so
 * their limits count virtual seconds. ReachesHome serves both players through a Seat, once the
 * world of the player in question has been made current.
 */
#include "tests/app/whole_game_test_base.h"

#include "app/app.h"
#include "backend/in_process_backend.h"
#include "backend/metagame_backend.h"
#include "foundation/module_data.h"
#include "metagame/profile/private_profile.h"
#include "rehearsal/first_time_flow_skip.h"
#include "screens/game/ftue_context.h"
#include "tests/metagame/offline_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

void WholeGameTest::EasyBots(MatchmakingData& matchmaking) {
    matchmaking.botDifficulty = {0.2f, 0.3f};
}

WholeGameTest::Launch::Launch(std::function<void()> step) : ui(world, std::move(step)) {
    // The backstage step hangs on the end of the player's own frame, so ticking that world is
    // enough to move it too.
    backstage = world.On(Phase::EndOfFrame).Subscribe([this] { game.StepBackstage(FrameSeconds); });
}

WholeGameTest::WholeGameTest(Tuning matchmaking) : _tuning(std::move(matchmaking)) {
    Restart();
}

WholeGameTest::~WholeGameTest() {
    // The rival's client was launched by the game in _launch, so the rival goes first.
    _rival.reset();
    _launch.reset();
}

void WholeGameTest::KeepTheDateOf(World& world) {
    world.Service<WallClock>().SetSource([this] { return _firstLaunch.AddSeconds(_elapsed.load()); });
}

void WholeGameTest::Restart() {
    // Closed before the new one is made: the assignment alone would build the new launch while the
    // old one still lived.
    _launch.reset();
    _launch = std::make_unique<Launch>([this] { Step(); });
    KeepTheDateOf(world());
    KeepTheDateOf(game().ServerWorld());
    const World::Scope scope(world());
    // Loaded anew for each launch, so the tuning never lands on settings already tuned.
    MatchmakingData matchmaking = ModuleData::Load<MatchmakingData>();
    if (_tuning) _tuning(matchmaking);
    game().Launch({.dataFolder = folder.Path(), .matchmaking = std::move(matchmaking)});
}

WholeGameTest::Rival& WholeGameTest::AddRival() {
    _rival = std::make_unique<Rival>([this] { Step(); });
    KeepTheDateOf(_rival->world);
    const World::Scope scope(_rival->world);
    _rival->client = &game().LaunchAnother(_rival->world, _rival->folder.Path());
    return *_rival;
}

App& WholeGameTest::Rival::GetApp() {
    const World::Scope scope(world);
    return *App::Instance();
}

GameStateId WholeGameTest::Rival::Screen() {
    return GameStateId{client->UI().navigator->CurrentState().value};
}

const PrivateProfile& WholeGameTest::Profile() {
    return *Client().Game().privateProfile;
}

void WholeGameTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world().Tick(FrameSeconds);
        if (_rival) _rival->world.Tick(FrameSeconds);
        _elapsed = _elapsed + FrameSeconds;
    }
}

void WholeGameTest::Run(double seconds) {
    // Rounds to the nearest whole frame, so a quotient that falls just under 50 for one second
    // still gives 50 frames.
    Step(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

bool WholeGameTest::RunUntil(const std::function<bool()>& condition, double limit) {
    // The condition is asked before the first frame, so one that already holds costs no time, and
    // then once after each frame.
    for (double elapsed = 0.0; !condition(); elapsed += FrameSeconds) {
        if (elapsed >= limit) return false;
        Step();
    }
    return true;
}

bool WholeGameTest::Reaches(GameStateId screen, double limit) {
    return RunUntil([&] { return game().Screen() == screen && Client().UI().navigator->State().Active(); },
                    limit);
}

bool WholeGameTest::Seat::HomeShows() const {
    const Navigator& navigator = *client.UI().navigator;
    return navigator.CurrentState() == GameStateId::Home && navigator.State().Active();
}

bool WholeGameTest::Seat::AtHome() const {
    return HomeShows() && !client.UI().popUpManager->IsShowing();
}

bool WholeGameTest::ReachesHome(double limit) {
    const World::Scope scope(world());
    return ReachesHome({Client(), ui()}, limit);
}

bool WholeGameTest::RivalReachesHome(double limit) {
    const World::Scope scope(_rival->world);
    return ReachesHome({*_rival->client, _rival->ui}, limit);
}

bool WholeGameTest::ReachesHome(const Seat& seat, double limit) {
    // A new player goes through four waits here, each with the whole limit, so reaching home may
    // take up to four times that.
    GameContext& game = seat.client.Game();
    // The first-time flow begins with a race of its own.
    if (!RunUntil([&] { return seat.HomeShows() || game.clientMatch; }, limit)) return false;
    if (!seat.HomeShows()) {
        SkipFirstTimeFlow(seat.client, Backend().Backend());
        if (!RunUntil([&] { return seat.HomeShows(); }, limit)) return false;
        // The backend pays and counts the steps skipped, which the game did not play: it takes the profile
        // anew.
        const Task<> reconnected = App::Instance()->LoadMenu({.forceReconnect = true});
        if (!RunUntil([&] { return reconnected.IsDone(); }, limit)) return false;
    }
    // Home offers what it has in pop-ups of its own, which a player closes.
    return RunUntil(
        [&] {
            // A pop-up that cannot be closed yet is tried again a frame later.
            if (seat.HomeShows() && seat.client.UI().popUpManager->IsShowing() && seat.ui.CanClick("Close"))
                seat.ui.Click("Close");
            return seat.AtHome();
        },
        limit);
}

}  // namespace velkor
