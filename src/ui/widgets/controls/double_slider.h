#pragma once

#include "engine/canvas/controls/slider.h"
#include "ui/theme/node.h"

namespace velkor {

/// One value from 0 to 1, shown by two bars that fill one after the other.
class DoubleSlider final : public UIComponent {
public:
    /// `percentage` is the value at which the first bar is full.
    DoubleSlider(Slider& first, Slider& second, float percentage)
        : _slider1(first), _slider2(second), _percentage(percentage) {}

    float Value() const { return _value; }
    void SetValue(float value);

    Event<float> onValueChanged;

private:
    Ref<Slider> _slider1;
    Ref<Slider> _slider2;
    float _percentage;
    float _value = 0.0f;
};

/// A `DoubleSlider` whose bars are as long as their shares.
theme::Node DoubleBar(float percentage);

}  // namespace velkor
