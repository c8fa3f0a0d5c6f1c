/*
 * Fills a panel with the lap times of the first entry in the race's results, reusing the lap row
 * of the time trial pop-up.
 */
#include "screens/race/cards/race_over_time_trial_panel.h"

#include "race/match/race_state.h"
#include "screens/race/cards/race_over_time_trial_pop_up_view.h"
#include "ui/theme/theme.h"

namespace velkor {

void RaceOverTimeTrialPanel::Setup(const RaceState& raceState) {
    laps->DestroyChildren();
    // The old rows are gone by now, so a race without results leaves the list empty. Both checks
    // must come before begin() is dereferenced.
    if (!raceState.raceEndLapTimes || raceState.raceEndLapTimes->empty()) return;
    const std::vector<float>& times = raceState.raceEndLapTimes->begin()->second;
    for (int lap = 0; const float time : times) theme::Spawn(*laps, BuildLapElement).Setup(++lap, time);
}

void BuildRaceOverTimeTrialPanel(RaceOverTimeTrialPanel& panel) {
    using namespace theme;
    Compose(panel, Panel(Gap::Medium, Title("hud.time_trial_over"), Column(Gap::Tiny).Into(panel.laps))
                       .Padding(Gap::Large, Gap::Medium)
                       .Tint(Colors::Glass));
}

}  // namespace velkor
