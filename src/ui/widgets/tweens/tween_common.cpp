/*
 * Plays a tween that is built when none is alive and reused after that. Play lets the subclass set
 * its start value before it asks for a tween, so that the tween sets out from there. While
 * `playOnEnable` is set, enabling the component plays it and disabling rewinds and drops it.
 */
#include "ui/widgets/tweens/tween_common.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/ui_group.h"
#include "engine/canvas/ui_motions.h"

namespace velkor {

void TweenCommon::Play() {
    SetupGraphic();
    if (!_tween.IsAlive()) _tween = CreateTween().OnComplete([this] { OnCompleted(); });
    if (!_tween.IsPlaying()) _tween.Restart();
}

void TweenCommon::RewindKill() {
    // Has to come first, since Kill empties the handle.
    _tween.Rewind();
    Kill();
}

Tween TweenCommon::SetTweenParams(Tween tween, const BasicTweenInfo& info) {
    // A named ease wins over a curve; with neither, the tween keeps the ease it came with.
    if (info.easeType != Ease::Unset) {
        tween.SetEase(info.easeType);
    } else if (!info.animationCurve.keys.empty()) {
        tween.SetEase(info.animationCurve);
    }
    return tween.SetLoops(info.numberOfLoops, info.loopType)
        .SetAutoKill(info.autoKill)
        .SetDelay(info.startDelay);
}

void TweenCommon::OnEnable() {
    if (playOnEnable) Play();
}

void TweenCommon::OnDisable() {
    if (playOnEnable) RewindKill();
}

void TweenAlpha::SetupGraphic() {
    if (Graphic* graphic = GetRect().GetGraphic()) return graphic->SetAlpha(start);
    if (UIGroup* group = GetRect().Group()) group->SetAlpha(start);
}

Tween TweenAlpha::CreateTween() {
    if (Graphic* graphic = GetRect().GetGraphic())
        return SetTweenParams(FadeTo(*graphic, end, info.duration), info);
    if (UIGroup* group = GetRect().Group()) return SetTweenParams(FadeTo(*group, end, info.duration), info);
    return {};
}

Tween TweenPosition::CreateTween() {
    return SetTweenParams(MoveTo(GetRect(), end, info.duration), info);
}

// `end` is added to `start`: from 90, an end of 45 turns it to 135.
Tween TweenRotation::CreateTween() {
    return SetTweenParams(RotateTo(GetRect(), start + end, info.duration), info);
}

Tween TweenScale::CreateTween() {
    return SetTweenParams(MoveTo(ScaleOf(GetRect()), {end.x, end.y, 1.0f}, info.duration), info);
}

}  // namespace velkor
