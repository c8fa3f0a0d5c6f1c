#pragma once

#include "engine/scene/component.h"

namespace velkor {

class AGameController;
class PopUpManager;

/// Stops the clock of a race that runs on this machine alone while a popup stands over it, so that the
/// cars, the bots, the lap clock and the countdown all wait for the player. It sits on the race's object.
/// The interface runs on unscaled time and goes on.
class RacePause final : public Component {
public:
    RacePause(AGameController& race, const PopUpManager& popUps) : _race(race), _popUps(popUps) {}

    bool IsPaused() const { return _isPaused; }

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetPaused(bool paused);

    AGameController& _race;
    const PopUpManager& _popUps;
    bool _isPaused = false;
};

}  // namespace velkor
