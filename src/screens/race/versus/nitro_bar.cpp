/*
 * Draws the player's energy as a row of cells that glide towards the real value, and pulses while
 * it is full or forcePulse is set. BuildNitroBar has to fill the widget refs first; Setup then
 * makes the cells and the pulse, and until it has stored _abilities, OnUpdate does nothing. Each
 * frame OnUpdate moves _shownEnergy towards the real energy, then ShowCells paints the cells from
 * it and SetPulse starts or stops the motion.
 */
#include "screens/race/versus/nitro_bar.h"

#include "car/abilities/player_abilities.h"
#include "car/race_car_state.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "ui/theme/theme.h"

namespace velkor {

namespace {

using namespace theme;

constexpr Vector2 CellsSize{368.0f, 36.0f};
constexpr float CatchUpRate = 7.0f;  // a second
constexpr float UnitTolerance = 0.01f;
constexpr float ReducingSeconds = 1.0f;

}  // namespace

void NitroBar::Setup(std::shared_ptr<PlayerAbilities> playerAbilities) {
    _abilities = std::move(playerAbilities);
    // The refs in _cells point at children of cellRow, so both are emptied together before a
    // repeated Setup fills them again.
    _cells.clear();
    cellRow->DestroyChildren();
    for (int unit = 0; unit < _abilities->MaxEnergyUnits(); ++unit) {
        Block(Colors::Raised)
            .Leaning()
            .Grow()
            .Height(CellsSize.y)
            .Add(Block(Colors::Accent).Leaning().Fill().Filled(0.0f).Into(_cells))
            .Build(*cellRow);
    }
    SetVisible(true);
    PrepareRing();
    // Made with the bar, its motions at once, and played again each time it fills: its steps ask for no
    // memory in the middle of a race.
    if (!_pulse.IsAlive()) {
        const Tween ripple = Tween::Over(*this, 0.8f, [this](float progress) {
            pulseRing->GetRect().SetScale({1.0f + 0.07f * progress, 1.0f + 0.5f * progress});
            pulseRing->SetAlpha(1.0f - progress);
        });
        // The punch runs alongside the ripple, so one loop lasts 0.8 + 1.2 = 2 seconds.
        _pulse = Tween::Sequence(*this)
                     .Append(ripple)
                     .Join(Punch(ScaleOf(*holder), Vector3::One * 0.035f, 0.8f, 2))
                     .AppendInterval(1.2f)
                     .SetLoops(Tween::Forever)
                     .Pause()
                     .Prepare();
    }
}

// Laid out and built, hidden, so that the ring's first pulse in the middle of the race takes no storage.
void NitroBar::PrepareRing() {
    // Setup may run again during a pulse, so the ring gets back the visibility it had.
    const bool shown = pulseRing->Owner().IsActive();
    pulseRing->SetVisible(true);
    pulseRing->GetRect().RebuildLayout();
    Service<Canvas>().Prepare(pulseRing->GetRect());
    pulseRing->SetVisible(shown);
}

void NitroBar::AbilityTriggered(int slot) {
    // One shake at a time: presses during its 0.35 seconds add no second one.
    if (_abilities->CanUseAbilityClient(slot) || _shake.IsAlive()) return;
    _shake = Shake(ShiftOf(*holder), Vector3::One * 20.0f, 0.35f, 50);
}

void NitroBar::OnUpdate() {
    if (!_abilities) return;
    const float energy = _abilities->GetRaceCarState().energy;
    const bool full = Approximately(energy, 1.0f);
    // At 60 frames a second this closes 7/60, about 12%, of the remaining gap each frame.
    _shownEnergy = Lerp(_shownEnergy, energy, Time::Delta() * CatchUpRate);
    // Any drop in energy restarts the full second, during which ShowCells gives the unfinished
    // cell the action colour.
    _reducingTimer =
        energy < _previousEnergy ? ReducingSeconds : std::max(0.0f, _reducingTimer - Time::Delta());
    _previousEnergy = energy;
    ShowCells(full);
    SetPulse(full || forcePulse);
}

void NitroBar::ShowCells(bool full) {
    // The Lerp leaves _shownEnergy a little short of its goal, which the tolerance makes up for;
    // the clamp keeps the sum within the cells when the bar is full.
    const int units =
        std::clamp(_abilities->ToUnits(_shownEnergy + UnitTolerance), 0, _abilities->MaxEnergyUnits());
    const float filled = _shownEnergy * static_cast<float>(_cells.size());
    const Color whole = full ? Colors::Action : Colors::Accent;
    const Color partial = (_reducingTimer > 0.0f ? Colors::Action : Colors::Accent).WithAlpha(0.45f);
    unitsLabel->SetText(Constants::Digits(units));
    unitsLabel->SetColor(whole);
    for (int unit = 0; const auto& cell : _cells) {
        cell->SetColor(unit < units ? whole : partial);
        // With 5 cells and _shownEnergy at 0.5, filled is 2.5; at 2 whole units the third cell
        // gets 2.5 - 2 = 0.5.
        cell->SetFillAmount(unit < units ? 1.0f : filled - static_cast<float>(unit));
        ++unit;
    }
}

void NitroBar::SetPulse(bool on) {
    // Called every frame, so it acts on a change alone; otherwise Restart would hold the pulse at
    // its first step.
    if (on == IsPulsing()) return;
    pulseRing->SetVisible(on);
    if (on) return _pulse.Restart();
    _pulse.Rewind();
    holder->SetScale(1.0f);
}

void BuildNitroBar(NitroBar& bar) {
    const Node ring = Node("Pulse")
                          .With<UIShape>(BoxStyle{.cornerRadius = 5, .lean = LeanDegrees, .outline = 3})
                          .Tint(Colors::Action);
    Compose(bar, Plate(Gap::Tiny, Digits().Size(40, 48).Centered().Showing("0").Into(bar.unitsLabel),
                       Row(Gap::None).Size(CellsSize.x, CellsSize.y).Into(bar.cellRow),
                       Node(ring).Fill().Into(bar.pulseRing).Hidden())
                     .Padding(Gap::Small, 4)
                     .Into(bar.holder));
}

}  // namespace velkor
