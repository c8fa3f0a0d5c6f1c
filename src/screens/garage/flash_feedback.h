#pragma once

#include "engine/animation/tween.h"
#include "ui/theme/theme.h"

namespace velkor {

/// A bright flash over a screen when something has been bought, restarted by each new purchase.
class FlashFeedback final : public UIComponent {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _tweenAlpha.IsPlaying(); }

    Ref<Graphic> flash;
    float seconds = 0.45f;
    float peakAlpha = 0.7f;

private:
    Tween _tweenAlpha;
    bool _playedOnce = false;
};

void BuildFlashFeedback(FlashFeedback& feedback);

}  // namespace velkor
