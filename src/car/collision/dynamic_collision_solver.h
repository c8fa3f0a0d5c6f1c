#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velkor {

class CarLogicCache;
class ICar;
class ILayerAssigner;

/// Collides cars with each other. It moves none: each car takes its summed response into its next input.
class DynamicCollisionSolver {
public:
    explicit DynamicCollisionSolver(const ILayerAssigner& layerAssigner);

    /// Adds one race step's responses to the running sums of `allCars`. Other cars are not seen.
    void AggregateCollisionsResolution(std::span<CarLogicCache* const> allCars) const;

private:
    void ContinuousCollision(CarLogicCache& car) const;

    std::uint32_t _groundMask;
};

/// Lists the body that stands for the car among the others: its follower when it has one. A car that passes
/// through the others is not listed.
void AddToCollidableCars(const ICar& car, std::vector<CarLogicCache*>& collidableCars);

}  // namespace velkor
