#pragma once

#include <memory>
#include <span>
#include <vector>

#include "car/state/car_info.h"
#include "data/game_data.h"
#include "data/race/physics_stats_factor.h"

namespace velkor {

struct PhysicsModifierData;

struct SurfaceMultiplier;
struct UserInput;

/// Works out a car's stats for one step from its slipstream, abilities, rubber band and the surface under it.
class CarPhysicsModifiers {
public:
    /// `surfaces` are the track's, by surface id; `multipliers` replace their factors for this car.
    /// Throws std::invalid_argument when a multiplier names no surface, or the same one as another.
    CarPhysicsModifiers(const GameData::SlipStreamingConfig& slipStreaming,
                        std::span<const std::shared_ptr<const PhysicsModifierData>> surfaces,
                        std::span<const SurfaceMultiplier> multipliers);

    CarInfo ComputeModifiers(const CarInfo& base, const UserInput& input, float forwardSpeed, bool isGrounded,
                             int surfaceId);

    /// The car is faster than its surface allows. Its drag is then so strong that it needs full thrust to
    /// settle at the limit rather than stop dead.
    bool KeepThrust() const { return _keepThrust; }

private:
    struct Surface {
        PhysicsStatsFactor slowdown;
        PhysicsStatsFactor grip;
    };

    /// Null for a surface that the track does not list.
    const Surface* GetSurfaceModifier(int surfaceId) const;
    void ApplySurface(CarInfo& info, const Surface& surface, float forwardSpeed);

    std::vector<Surface> _surfaces;
    float _slipStreamingMinBonus;
    float _slipStreamingBonus;
    bool _keepThrust = false;
};

}  // namespace velkor
