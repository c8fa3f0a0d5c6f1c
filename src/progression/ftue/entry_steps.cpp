/*
 * Replaces the menu with a scripted race and completes the step when that race finishes. The
 * current match is stopped and the screens are cleared before the new match is made, and the
 * finish signal then drives completion. Completing the intro runs the controller's entry point
 * again, by which time the next race is ready.
 */
#include "progression/ftue/entry_steps.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "screens/game/game_context.h"
#include "screens/match/client_local_match.h"
#include "screens/race/tutorial/tutorial_matches.h"
#include "ui/framework/navigator.h"
#include "ui/framework/ui_context.h"

namespace velkor {
namespace {

/// The game client's scene of nothing but the interface.
constexpr const char* EmptyScene = "Empty";

}  // namespace

Task<> ATutorialRaceStep::LoadTutorial(std::function<std::shared_ptr<ClientLocalMatch>()> getMatch,
                                       float transitionSeconds) {
    GameContext& game = _gameContext;
    UIContext& ui = _uiContext;
    if (game.clientMatch) game.clientMatch->StopGame();
    Navigator& navigator = *ui.navigator;
    navigator.GetLoading().Present();
    co_await navigator.DismissAll(0.0f);
    co_await Service<Scenes>().LoadAsync(EmptyScene);

    const std::shared_ptr<ClientLocalMatch> match = getMatch();
    game.clientMatch = match;
    const float transition = transitionSeconds;
    match->StartGame(ui, game, {.afterLoading = [&navigator, transition]() -> void {
                         // This inner coroutine captures nothing and takes its values as
                         // parameters, which live in its own frame even if the enclosing callback
                         // is destroyed during the fade. The loading screen goes away between the
                         // halves: with 0.5, half a second passes before it and half a second
                         // after.
                         [](Navigator& nav, float seconds) -> Task<> {
                             co_await nav.Transition().StartTransition(seconds);
                             nav.GetLoading().Dismiss();
                             co_await nav.Transition().EndTransition(seconds);
                         }(navigator, transition);
                     }});
    // The step object outlives the match: the controller and the configuration hold it.
    match->MatchFinished.Connect([this] { Complete(); });
}

bool IntroStep::Ready() {
    // Without a record there is no telling a new player: the intro waits for one.
    return _gameContext.privateProfile && !StepFinished("IntroStep");
}

void IntroStep::Complete() {
    // The base completion must come first, because FirstRaceStep::Ready asks whether the intro is
    // finished when the entry point runs.
    AFTUEStep::Complete();
    _ftueContext.controller->OnAppEntryPoint();
}

std::shared_ptr<ClientLocalMatch> IntroStep::GetMatchClient() {
    return TutorialMatches::IntroRace(_gameContext);
}

bool FirstRaceStep::Ready() {
    return StepFinished("IntroStep");
}

std::shared_ptr<ClientLocalMatch> FirstRaceStep::GetLocalMatch() {
    return TutorialMatches::FirstRace(_gameContext);
}

}  // namespace velkor
