#pragma once

#include "data/input/assist_config.h"
#include "engine/animation/tween.h"
#include "engine/canvas/text/label.h"
#include "engine/core/ordered_map.h"

namespace velkor {

class IAssistPreferences;

/// Lists the player's driving assists during the countdown.
class AssistTipController final : public UIComponent {
public:
    struct AssistTip {
        Ref<SceneObject> row;
        Ref<Label> state;
    };

    void Setup(const AssistConfig& config, const IAssistPreferences& preferences);
    void PlayUnfoldAnimation();
    /// Does nothing unless it is unfolded.
    void PlayFoldAnimation();

    OrderedMap<Assist, AssistTip> assistTips;

private:
    Tween _motion;
};

void BuildAssistTipController(AssistTipController& panel);

}  // namespace velkor
