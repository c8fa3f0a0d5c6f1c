#pragma once

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/ui_motions.h"
#include "ui/widgets/tweens/tween_common.h"

namespace velkor {

/// Glides a progress bar from where it stands to a new ratio.
class TweenTrophyRewardSlider final : public TweenCommon {
public:
    TweenTrophyRewardSlider(Slider& slider, BasicTweenInfo info, bool playsOnEnable = true)
        : TweenCommon(playsOnEnable), _slider(slider), _info(std::move(info)) {}

    void Play(float ratio) {
        _ratio = ratio;
        Kill();
        TweenCommon::Play();
    }

    /// Does not stop a tween that is under way.
    void Set(float ratio) { _slider->SetValue(ratio); }

private:
    Tween CreateTween() override { return SetTweenParams(SlideTo(*_slider, _ratio, _info.duration), _info); }

    Ref<Slider> _slider;
    BasicTweenInfo _info;
    float _ratio = 0.0f;
};

}  // namespace velkor
