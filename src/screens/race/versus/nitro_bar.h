#pragma once

#include <memory>

#include "engine/animation/tween.h"
#include "engine/canvas/text/label.h"

namespace velkor {

class PlayerAbilities;

/// The player's energy, as a cell for each whole unit.
class NitroBar final : public UIComponent {
public:
    void Setup(std::shared_ptr<PlayerAbilities> playerAbilities);
    /// Shakes when the slot cannot be used.
    void AbilityTriggered(int slot);
    bool IsPulsing() const { return _pulse.IsPlaying(); }

    bool forcePulse = false;  ///< pulses although it is not full

    Ref<UIRect> holder;
    Ref<UIRect> cellRow;
    Ref<Graphic> pulseRing;
    Ref<Label> unitsLabel;

private:
    void OnUpdate() override;
    void ShowCells(bool full);
    void SetPulse(bool on);
    void PrepareRing();

    std::shared_ptr<PlayerAbilities> _abilities;
    std::vector<Ref<Graphic>> _cells;
    float _shownEnergy = 0.0f;
    float _previousEnergy = 0.0f;
    float _reducingTimer = 0.0f;  ///< s
    Tween _pulse;
    Tween _shake;
};

void BuildNitroBar(NitroBar& bar);

}  // namespace velkor
