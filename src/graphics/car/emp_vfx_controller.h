#pragma once

#include "graphics/car/fx_trigger.h"

namespace velkor {

/// The two effects of an EMP's device. Each is made one metre across, and scaled to the EMP's reach.
class EmpVFXController final : public Component {
public:
    EmpVFXController(FXTrigger& alertTrigger, FXTrigger& activateTrigger)
        : _alertTrigger(alertTrigger), _activateTrigger(activateTrigger) {}

    void PlayAlert(float radius, const CarPivotsCollection& pivots);
    void PlayEffect(float radius, const CarPivotsCollection& pivots);
    /// Stops both, as they were made.
    void Stop();

private:
    Ref<FXTrigger> _alertTrigger;
    Ref<FXTrigger> _activateTrigger;
};

}  // namespace velkor
