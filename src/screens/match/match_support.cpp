/*
 * Holds the steps around a race: what it is presented with, its loading screen, the report of its
 * start, and its end on the podium or by being abandoned. The loading hooks share one screen and
 * one flag, which settles who takes the screen down. The podium is built without rewards, may be
 * filled in by the caller, and is then pushed with a callback that releases the race.
 */
#include "screens/match/match_support.h"

#include "art/race/client_race_scene.h"
#include "data/config_database.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/game_controller.h"
#include "race/match/match_setup_info.h"
#include "race/match/race_outcome.h"
#include "screens/game/view_controller_factory.h"
#include "screens/race/cards/card_controllers.h"
#include "screens/race/podium/podium_state.h"
#include "screens/race/race_screens.h"
#include "services/analytics/velkor_analytics.h"
#include "services/preferences/velkor_app_preferences.h"

namespace velkor {
namespace {

constexpr float PodiumTransitionSeconds = 0.5f;
constexpr double LoadingScreenLingerSeconds = 2.0;

// The task holds its own pointer, which keeps the screen alive through the wait.
Task<> DismissSoon(std::shared_ptr<IViewController> loadingScreen) {
    // On the player's clock: the game's counts a long frame short, such as the first that draws the track,
    // and the card would stay for longer than it is meant to.
    co_await RealSeconds(LoadingScreenLingerSeconds);
    loadingScreen->Dismiss();
}

}  // namespace

ClientRaceDependencies RacePresentation(GameContext& game, UIContext& ui) {
    return {.scene = std::make_shared<ClientRaceScene>(),
            .screens = std::make_shared<RaceScreens>(game, ui),
            .assistConfig = {game.configDatabase, &game.configDatabase->GetAssistConfig()},
            .assistPreferences = game.preferences};
}

IMatchClient::LoadingHooks BehindLoadingScreen(GameContext& game, const MatchSetupInfo& match) {
    const auto screen =
        game.factory->CreateRaceLoadingPopUp(match.trackId, match.tourId, match.matchProfiles);
    // Shared on the heap, because the hooks are separate functions that outlive this call and must
    // see the same flag.
    const auto loaded = std::make_shared<bool>(false);
    // Presented directly, so no popup stack clears it: a race that never loads must take it along.
    return {.beforeLoading = [screen] { screen->Present(false); },
            .afterLoading =
                [screen, loaded] {
                    *loaded = true;
                    // Not awaited: the hook returns at once and the screen goes 2 seconds later.
                    DismissSoon(screen);
                },
            .stopped =
                [screen, loaded] {
                    // After loading, the dismissal belongs to DismissSoon, so it is not repeated
                    // here.
                    if (!*loaded) screen->Dismiss();
                }};
}

void ReportMatchStart(const GameContext& game, const PlayerDeck& deck, const MatchConfig& config) {
    const PrivateProfile& profile = *game.privateProfile;
    // The trophies are those of the car that races, looked up by its id, not of whichever car is
    // active.
    game.analytics->MatchStart(deck, config, *game.configDatabase,
                               profile.playerTrophies.GetCarCurrentTrophies(deck.Car()->Data()->id),
                               profile.RaceCount(), game.preferences->SelectedControl());
}

std::shared_ptr<PodiumStateParam> PodiumOf(const RaceOutcome& outcome, const MatchConfig& config,
                                           UniqueId trackId) {
    auto podium = std::make_shared<PodiumStateParam>();
    podium->drivers = outcome.drivers;
    podium->trackId = trackId;
    podium->numberOfLaps = config.numberOfLaps;
    return podium;
}

void PushPodium(UIContext& ui, AGameController& race, std::shared_ptr<PodiumStateParam> podium) {
    // The handle is tested when the fade calls back, as the race may have been released in the
    // meantime.
    const auto release = [race = Ref(race)] {
        if (race) race->Release();
    };
    ui.navigator->PushStateWithTransition(GameStateId::Podium, PodiumTransitionSeconds, std::move(podium),
                                          release, true);
}

// The release comes last, since the two calls before it still need the race.
void AbandonRace(AGameController& race) {
    race.StopAllRoutines();
    race.AbortRace();
    race.Release();
}

}  // namespace velkor
