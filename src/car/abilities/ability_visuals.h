#pragma once

#include <memory>

namespace velkor {

class ICarVisual;
class IHudVersusController;
class IRaceCamera;
struct AbilityData;

/// How each kind of ability shows itself.
namespace AbilityVisuals {

/// Covers the wait for the server's answer to a press. It stops by itself after `maxTime` seconds.
void StartPrepare(std::shared_ptr<const AbilityData> ability, ICarVisual& visual, float maxTime);
void StopPrepare(const AbilityData& ability, ICarVisual& visual);

/// The ability has begun to act on a car. The camera and the HUD show it too when the car is the local
/// player's.
void StartAffectingVisual(const AbilityData& ability, ICarVisual& visual, IRaceCamera& camera,
                          bool isLocalPlayer, IHudVersusController& hud);
/// It has ceased to.
void StopAffectingVisual(const AbilityData& ability, ICarVisual& visual, IRaceCamera& camera,
                         bool isLocalPlayer, IHudVersusController& hud);

}  // namespace AbilityVisuals
}  // namespace velkor
