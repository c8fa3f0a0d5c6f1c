#include "screens/match/race_pause.h"

#include "engine/scene/time.h"
#include "race/controllers/game_controller.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

void RacePause::OnUpdate() {
    using enum RaceState::State;
    // Before the countdown the race waits for nothing of the player's; after it, the results are popups.
    const RaceState::State state = _race.CurrentState().currentState;
    SetPaused(_popUps.IsShowing() && (state == Countdown || state == InRace));
}

void RacePause::OnDestroy() {
    SetPaused(false);
}

void RacePause::SetPaused(bool paused) {
    if (std::exchange(_isPaused, paused) == paused) return;
    Time::SetScale(paused ? 0.0f : 1.0f);
}

}  // namespace velkor
