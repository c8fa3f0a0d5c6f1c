#include "screens/race/controls/brake_button_attention.h"

#include "engine/canvas/ui_motions.h"
#include "ui/theme/tokens.h"

namespace velkor {

void BrakeButtonAttention::CallAttention(float intensity) {
    if (intensity < 0.0f) return Reset();
    if (IsCalling()) return;
    _textOriginalColor = text->GetColor();
    text->SetColor(Lerp(theme::Colors::SoftCurrency, theme::Colors::Danger, intensity));
    // One pulse for the button's life, played again by each cue: they all start from the usual scale.
    if (_pulse.IsAlive()) return _pulse.Restart();
    _pulse = Punch(ScaleOf(GetRect()), Vector3::One * 0.15f, 0.5f, 4).SetLoops(Tween::Forever);
}

void BrakeButtonAttention::Reset() {
    if (!IsCalling()) return;
    _pulse.Rewind();
    GetRect().SetScale(1.0f);
    text->SetColor(_textOriginalColor);
}

}  // namespace velkor
