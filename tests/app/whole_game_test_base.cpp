#include "tests/app/whole_game_test_base.h"

#include "app/app.h"
#include "backend/in_process_backend.h"
#include "foundation/module_data.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/ftue_context.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

void WholeGameTest::EasyBots(MatchmakingData& matchmaking) {
    matchmaking.botDifficulty = {0.2f, 0.3f};
}

WholeGameTest::Launch::Launch() : ui(world, [this] { world.Tick(FrameSeconds); }) {
    backstage = world.On(Phase::EndOfFrame).Subscribe([this] { game.StepBackstage(FrameSeconds); });
}

WholeGameTest::WholeGameTest(Tuning matchmaking) : _tuning(std::move(matchmaking)) {
    Restart();
}

WholeGameTest::~WholeGameTest() = default;

void WholeGameTest::Restart() {
    _launch.reset();
    _launch = std::make_unique<Launch>();
    const World::Scope scope(world());
    MatchmakingData matchmaking = ModuleData::Load<MatchmakingData>();
    if (_tuning) _tuning(matchmaking);
    game().Launch({.dataFolder = folder.Path(), .matchmaking = std::move(matchmaking)});
}

PrivateProfile& WholeGameTest::Profile() {
    return *Client().Game().privateProfile;
}

void WholeGameTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) world().Tick(FrameSeconds);
}

void WholeGameTest::Run(double seconds) {
    Step(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

bool WholeGameTest::RunUntil(const std::function<bool()>& condition, double limit) {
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

bool WholeGameTest::HomeShows() {
    const Navigator& navigator = *Client().UI().navigator;
    return navigator.CurrentState() == GameStateId::Home && navigator.State().Active();
}

bool WholeGameTest::AtHome() {
    return HomeShows() && !Client().UI().popUpManager->IsShowing();
}

bool WholeGameTest::ReachesHome(double limit) {
    // The first-time flow begins with a race of its own.
    if (!RunUntil([&] { return HomeShows() || Client().Game().clientMatch; }, limit)) return false;
    if (!HomeShows()) {
        Client().Game().ftue.controller->SkipAllSteps();
        if (!RunUntil([&] { return HomeShows(); }, limit)) return false;
        // The backend pays and counts the steps skipped, which the game did not play: it takes the profile
        // anew.
        const Task<> reconnected = GetApp().LoadMenu({.forceReconnect = true});
        if (!RunUntil([&] { return reconnected.IsDone(); }, limit)) return false;
    }
    // Home offers what it has in pop-ups of its own, which a player closes.
    return RunUntil(
        [&] {
            if (HomeShows() && Client().UI().popUpManager->IsShowing() && ui().CanClick("Close"))
                ui().Click("Close");
            return AtHome();
        },
        limit);
}

}  // namespace velkor
