/*
 * Shows a graphic at its peak alpha and fades it out with a tween, hiding its object again when
 * the fade ends or is stopped.
 */
#include "screens/garage/flash_feedback.h"

#include "engine/canvas/ui_motions.h"

namespace velkor {

void FlashFeedback::Play() {
    // A fade still running would go on lowering the alpha that is set below.
    if (_playedOnce) _tweenAlpha.Kill();
    flash->Owner().SetActive(true);
    flash->SetAlpha(peakAlpha);
    _tweenAlpha = FadeTo(*flash, 0.0f, seconds).SetEase(Ease::OutCubic).OnComplete([this] {
        flash->Owner().SetActive(false);
    });
    _playedOnce = true;
}

void FlashFeedback::Stop() {
    flash->Owner().SetActive(false);
    _tweenAlpha.Kill();
}

void BuildFlashFeedback(FlashFeedback& feedback) {
    using namespace theme;
    Compose(feedback, Area(Block(Colors::Text).Named("Flash").Fill().Into(feedback.flash).Hidden())
                          .Fill(Insets::All(-Gap::Margin)));
}

}  // namespace velkor
