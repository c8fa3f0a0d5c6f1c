#pragma once

#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "ui/framework/view.h"

namespace velkor {

struct RaceFinishedViewModel {};

/// Greets the player at the finish line, and adds the place once it is official.
class RaceFinishedView final : public AView<RaceFinishedViewModel> {
public:
    void Setup(const RaceFinishedViewModel&) override { positionPlate->SetAlpha(0.0f); }
    void ShowRaceFinished(int position);

    Ref<UIGroup> positionPlate;
    Ref<Label> positionLabel;
};

void BuildRaceFinishedView(RaceFinishedView& view);

}  // namespace velkor
