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

/// The ability has begun, or ceased, to act on a car.
void ShowOnCar(const AbilityData& ability, bool affected, ICarVisual& visual);
/// In addition, when that car is the local player's.
void ShowToPlayer(const AbilityData& ability, bool affected, IRaceCamera& camera, IHudVersusController& hud);

}  // namespace AbilityVisuals
}  // namespace velkor
