#pragma once

#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "screens/home/piggy_bank_model.h"

namespace velkor {

class Graphic;
class Label;
class SceneObject;
class Slider;

/// The piggy bank's fill: how far it is from opening and from full, and what it holds.
class PiggyBankBarView final : public UIComponent {
public:
    void Setup(const PiggyBankModel& model);

    Color colorNotFilledToOpen;                      ///< of the fill while the bank cannot be opened yet
    Ref<Slider> doubleSlider;                        ///< the fill over the whole bar, 0 to 1
    Ref<SceneObject> gameObjectRewardsBalloon;       ///< open, but not full
    Ref<SceneObject> gameObjectTrophiesRequirement;  ///< not open yet
    std::vector<Ref<SceneObject>> gameObjectsComplete;
    Ref<Graphic> imageFillLeft;
    // The pieces below may be missing from a template.
    Ref<Label> textRewardHard, textMaxRewardHard, textRewardSoft, textMaxRewardSoft, textTrophiesRequirement;
};

/// With the two rewards, the bar and the points still missing to open it.
void BuildPiggyBankBarView(PiggyBankBarView& view);

}  // namespace velkor
