#pragma once

#include <cstdint>
#include <span>

namespace velkor {

class CarLogicCache;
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

}  // namespace velkor
