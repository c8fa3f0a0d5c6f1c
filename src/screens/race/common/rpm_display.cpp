/*
 * Follows one engine and redraws its gear, revs and needle on each update. Setup stores the engine
 * and the top of its scale; until then OnUpdate leaves the dial as it was built.
 */
#include "screens/race/common/rpm_display.h"

#include "graphics/car/car_engine_simulation.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr float DialSize = 240.0f;  // canvas units

}  // namespace

void RpmDisplay::Setup(const CarEngineSimulation& engine) {
    _engine = engine;
    const auto gears = engine.RpmLimitsPerGear();
    // The last gear's limit is the full scale. Without gears it is 0, which keeps the needle at
    // rest and avoids a division by zero.
    _maxRpm = gears.empty() ? 0 : gears.back().maxRpm;
}

void RpmDisplay::OnUpdate() {
    if (!_engine) return;
    gear->SetText(std::to_string(_engine->Gear()));
    rpm->SetText(std::to_string(_engine->Rpm()));
    const float share = _maxRpm > 0 ? static_cast<float>(_engine->Rpm()) / static_cast<float>(_maxRpm) : 0.0f;
    // The sweep is 244 degrees: half the top revs give 32 - 122 = -90, which is straight up.
    needle->SetRotation(NeedleAtRest - share * (NeedleAtRest - NeedleAtTop));
}

void BuildRpmDisplay(RpmDisplay& display) {
    using namespace theme;
    Compose(display, Layers(Ring(Colors::Glass, DialSize, 12.0f),
                            Block(Colors::Danger)
                                .Size(DialSize * 0.45f, 6.0f)
                                .At(Anchor::Center)
                                .Pivot(Anchor::Right)
                                .Rotated(RpmDisplay::NeedleAtRest)
                                .Into(display.needle),
                            Column(Gap::None, Digits(TextSize::Heading).Centered().Into(display.gear),
                                   Digits(TextSize::Caption).Centered().Tint(Colors::Muted).Into(display.rpm))
                                .At(Anchor::Bottom, {0, Gap::Medium})
                                .Pivot(Anchor::Bottom))
                         .Size(DialSize));
}

}  // namespace velkor
