/*
 * Keeps a value within a range and shows it through the horizontal anchors of the parts. Pressing
 * and dragging both go through OnDrag to SetValue, and every change of the value ends in
 * SetValueWithoutNotify, which limits it and moves the parts.
 */
#include "engine/canvas/controls/slider.h"

namespace velkor {

void Slider::SetParts(UIRect* fill, UIRect* handle) {
    _fill = fill;
    _handle = handle;
    GetRect().catchesPointer = handle != nullptr;
    SetValueWithoutNotify(_value);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after rounding and clamping, so setting 5 on a slider already at its maximum of 1
    // raises nothing.
    if (_value != before) ValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // A NaN would also differ from itself in SetValue's comparison, so it becomes the minimum.
    _value = std::isnan(value) ? _min : Clamp(_wholeNumbers ? Round(value) : value, _min, _max);
    const float share = NormalizedValue();
    if (_fill) _fill->SetAnchors({0.0f, _fill->AnchorMin().y}, {share, _fill->AnchorMax().y});
    if (_handle) _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    _min = min;
    _max = max;
    _wholeNumbers = wholeNumbers;
    SetValueWithoutNotify(_value);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!TakesPresses()) return;
    const UIRect& track = *_handle->ParentRect();
    const Rect box = track.LocalRect();
    // Measured along the handle's parent: on a track from 0 to 200, a pointer at 50 gives 0.25,
    // which is 2.5 in a range of 0 to 10.
    SetNormalizedValue(InverseLerp(box.x, box.Max().x, track.WorldToLocal(event.position).x));
}

}  // namespace velkor
