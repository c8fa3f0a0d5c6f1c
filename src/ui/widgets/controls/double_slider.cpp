/*
 * Splits one value between two bars at a fixed share and reports each change to listeners.
 */
#include "ui/widgets/controls/double_slider.h"

#include "ui/theme/theme.h"

namespace velkor {

void DoubleSlider::SetValue(float value) {
    if (value == _value) return;
    _value = value;
    // With a share of 0.25, a value of 0.1 puts the first bar at 0.4, and 0.625 puts the second at
    // 0.5.
    _slider1->SetValue(InverseLerp(0.0f, _percentage, value));
    _slider2->SetValue(InverseLerp(_percentage, 1.0f, value));
    onValueChanged(value);
}

theme::Node DoubleBar(float percentage) {
    using namespace theme;
    return Row(Gap::Tiny, ProgressBar().Grow(percentage), ProgressBar(Colors::Good).Grow(1.0f - percentage))
        .Do([percentage](UIRect& rect) {
            // The order matters: the first bar found covers the lower share.
            const auto bars = rect.Owner().GetComponentsInChildren<Slider>(Inactive::Include);
            rect.Owner().AddComponent<DoubleSlider>(*bars[0], *bars[1], percentage);
        });
}

}  // namespace velkor
