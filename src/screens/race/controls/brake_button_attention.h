#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/graphic.h"

namespace velkor {

/// Makes a brake button throb, in a colour that tells how urgent braking is.
class BrakeButtonAttention final : public UIComponent {
public:
    /// From 0 to 1; a negative one ends the cue. A running cue keeps the colour that it began with.
    void CallAttention(float intensity);
    bool IsCalling() const { return _pulse.IsPlaying(); }
    UIRect& ContentT() const { return GetRect(); }

    Ref<Graphic> text;

private:
    void Reset();

    Tween _pulse;
    Color _textOriginalColor;
};

}  // namespace velkor
