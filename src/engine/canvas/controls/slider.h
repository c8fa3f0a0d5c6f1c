#pragma once

#include "engine/canvas/controls/pointer_handler.h"

namespace velkor {

/// A value in a range, shown by moving the anchors of a fill and a handle. The player can drag it if it has a
/// handle; without one it is a progress bar.
class Slider : public PointerHandler {
public:
    /// Either may be null. Each spans the whole range when it spans its parent.
    void SetParts(UIRect* fill, UIRect* handle);

    float Value() const { return _value; }
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float share) { SetValue(Lerp(_min, _max, share)); }
    /// Clamps the value without raising `ValueChanged`.
    void SetRange(float min, float max, bool wholeNumbers = false);

    bool TakesPresses() const override { return _handle && IsInteractable(); }
    bool TakesDrag(Vector2) const override { return TakesPresses(); }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Released.Raise(); }

    Event<float> ValueChanged;
    Event<> Released;

protected:
    void OnCreate() override {}

private:
    Ref<UIRect> _fill;
    Ref<UIRect> _handle;
    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

}  // namespace velkor
