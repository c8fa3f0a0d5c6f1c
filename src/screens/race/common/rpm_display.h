#pragma once

#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_component.h"

namespace velkor {

class CarEngineSimulation;

/// A rev counter: the gear and engine speed of a car, as digits and as a needle that sweeps clockwise from
/// the lower left, at a standstill, to the lower right, at the top of the last gear.
class RpmDisplay final : public UIComponent {
public:
    static constexpr float NeedleAtRest = 32.0f;   ///< degrees, counter-clockwise
    static constexpr float NeedleAtTop = -212.0f;  ///< degrees

    /// The engine to follow from now on.
    void Setup(const CarEngineSimulation& engine);

    Ref<Label> gear;
    Ref<Label> rpm;
    /// It points along its own −x.
    Ref<UIRect> needle;

private:
    void OnUpdate() override;

    Ref<const CarEngineSimulation> _engine;
    int _maxRpm = 0;
};

void BuildRpmDisplay(RpmDisplay& display);

}  // namespace velkor
