#pragma once

#include <vector>

#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

namespace velkor {

struct RaceOverTimeTrialPopUpModel {
    std::vector<float> lapTimes;  ///< s
};

/// One lap and its time.
class LapElement final : public UIComponent {
public:
    void Setup(int lap, float time);

    Ref<Label> lapLabel;
    Ref<Label> timeLabel;
};

/// The laps of a finished time trial.
class RaceOverTimeTrialPopUpView final : public AView<RaceOverTimeTrialPopUpModel> {
public:
    void Setup(const RaceOverTimeTrialPopUpModel& model) override;

    Event<> OnContinueClicked;
    Ref<UIRect> content;
};

void BuildLapElement(LapElement& row);
void BuildRaceOverTimeTrialPopUpView(RaceOverTimeTrialPopUpView& view);

}  // namespace velkor
