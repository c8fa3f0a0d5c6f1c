/*
 * Shows the lap times of a time trial in a pop-up with a button to go on. It also defines the lap
 * row, which the time trial panel spawns too, so a change to the row alters both.
 */
#include "screens/race/cards/race_over_time_trial_pop_up_view.h"

#include "foundation/text/formatting.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {

using namespace theme;

void LapElement::Setup(int lap, float time) {
    lapLabel->SetText(std::to_string(lap));
    timeLabel->SetText(Utils::FormatRaceTime(time));
}

void RaceOverTimeTrialPopUpView::Setup(const RaceOverTimeTrialPopUpModel& model) {
    content->DestroyChildren();
    // The counter rises before it is passed on, so the first time is lap 1.
    for (int lap = 0; const float time : model.lapTimes) Spawn(*content, BuildLapElement).Setup(++lap, time);
}

void BuildLapElement(LapElement& row) {
    Compose(row,
            Plate(Gap::Tiny, Heading("hud.lap").Tint(Colors::Muted),
                  Digits().Tint(Colors::Muted).Into(row.lapLabel), Spacer(), Digits().Into(row.timeLabel))
                .Padding(40, 12)
                .Tint(Colors::Raised));
}

void BuildRaceOverTimeTrialPopUpView(RaceOverTimeTrialPopUpView& view) {
    // Enter and a click on the button both raise OnContinueClicked; closing the pop-up is left to
    // whoever subscribes.
    PopUp(
        view,
        Column(
            Gap::Large, Title("hud.time_trial_over"), Column(Gap::Tiny).Into(view.content),
            PrimaryButton("general.continue").With<KeyShortcut>(Key::Enter).OnClick(view.OnContinueClicked)));
}

}  // namespace velkor
