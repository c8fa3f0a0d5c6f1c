#pragma once

#include "engine/canvas/ui_component.h"

namespace velkor {

struct RaceState;

/// The laps of the first racer of a finished race, each with its time.
class RaceOverTimeTrialPanel final : public UIComponent {
public:
    void Setup(const RaceState& raceState);

    Ref<UIRect> laps;
};

void BuildRaceOverTimeTrialPanel(RaceOverTimeTrialPanel& panel);

}  // namespace velkor
