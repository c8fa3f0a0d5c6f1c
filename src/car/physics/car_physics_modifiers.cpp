/*
 * Works out the stats a car drives with in one step by applying factors to a copy of its base
 * stats. The constructor settles once which factors each surface has for this car. The surface is
 * applied last because its speed limit is measured against the top speed that slipstream,
 * abilities and rubber band have left.
 */
#include "car/physics/car_physics_modifiers.h"

#include <algorithm>
#include <stdexcept>

#include "car/state/user_input.h"
#include "data/cars/car_data.h"
#include "data/race/physics_modifier_data.h"

namespace velkor {
namespace {

// Takes the place of the surface's own slowdown factor for drag; the grip factor still applies on
// top.
constexpr float OverLimitAirDragFactor = 30.0f;

const SurfaceMultiplier* GetSurfaceMultiplier(std::span<const SurfaceMultiplier> multipliers,
                                              UniqueId surfaceId) {
    const auto found = std::ranges::find(multipliers, surfaceId, &SurfaceMultiplier::surfaceId);
    return found != multipliers.end() ? &*found : nullptr;
}

void CheckMultipliers(std::span<const SurfaceMultiplier> multipliers) {
    for (const SurfaceMultiplier& multiplier : multipliers) {
        // The search returns the first entry with an id, so a later duplicate finds an address
        // other than its own and is refused.
        if (multiplier.surfaceId.IsEmpty() ||
            GetSurfaceMultiplier(multipliers, multiplier.surfaceId) != &multiplier) {
            throw std::invalid_argument("Each surface multiplier of a car must name a surface of its own");
        }
    }
}

}  // namespace

CarPhysicsModifiers::CarPhysicsModifiers(const GameData::SlipStreamingConfig& slipStreaming,
                                         std::span<const std::shared_ptr<const PhysicsModifierData>> surfaces,
                                         std::span<const SurfaceMultiplier> multipliers)
    : _slipStreamingMinBonus(slipStreaming.minBonus), _slipStreamingBonus(slipStreaming.bonus) {
    CheckMultipliers(multipliers);
    for (const auto& surface : surfaces) {
        const SurfaceMultiplier* own = GetSurfaceMultiplier(multipliers, surface->id);
        // Each surface adds one entry, in the order given, because GetSurfaceModifier uses the
        // surface id as an index.
        _surfaces.push_back(own ? Surface{own->slowdownStatsFactor, own->gripStatsFactor}
                                : Surface{surface->slowdownStatsFactor, surface->gripStatsFactor});
    }
}

CarInfo CarPhysicsModifiers::ComputeModifiers(const CarInfo& base, const UserInput& input, float forwardSpeed,
                                              bool isGrounded, int surfaceId) {
    CarInfo info = base;
    // Any slipstream starts at the minimum bonus: with 0.05 and 0.15, a factor of 0.5 gives 1.10,
    // while zero gives no bonus at all.
    if (input.slipStreamingFactor > 0.0f) {
        info.Apply(PhysicsStatsFactor::Uniform(
            1.0f + Lerp(_slipStreamingMinBonus, _slipStreamingBonus, input.slipStreamingFactor)));
    }
    info.Apply(input.statsFactor);
    info.Apply(PhysicsStatsFactor::Uniform(input.rubberBandFactor));
    if (const Surface* surface = isGrounded ? GetSurfaceModifier(surfaceId) : nullptr) {
        ApplySurface(info, *surface, forwardSpeed);
    }
    return info;
}

auto CarPhysicsModifiers::GetSurfaceModifier(int surfaceId) const -> const Surface* {
    return surfaceId < std::ssize(_surfaces) ? &_surfaces[surfaceId] : nullptr;
}

void CarPhysicsModifiers::ApplySurface(CarInfo& info, const Surface& surface, float forwardSpeed) {
    PhysicsStatsFactor slowdown = surface.slowdown;
    // Compared before the factors are applied, since they change the top speed read here. With a
    // top speed of 80 and factors of 0.5 and 0.9 the limit is 36 m/s.
    _keepThrust = forwardSpeed > slowdown.uTopSpeed * surface.grip.uTopSpeed * info.topSpeed;
    if (_keepThrust) slowdown.uAirDragCoeff = OverLimitAirDragFactor;
    info.Apply(slowdown);
    info.Apply(surface.grip);
}

}  // namespace velkor
