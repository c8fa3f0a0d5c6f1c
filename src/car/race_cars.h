#pragma once

#include <array>
#include <span>
#include <vector>

namespace velkor {

class ICar;

/// The cars of each race in a world, as the world's service. A race's cars share a collision layer that no
/// other race uses, so each race's list is that layer's; it holds the cars that are switched on, in the order
/// in which they were, which is the order in which the collision queries meet their colliders.
class RaceCars {
public:
    std::span<ICar* const> OnLayer(int layer) const { return _layers[layer & 31]; }

    void Add(ICar& car, int layer);
    void Remove(ICar& car, int layer);

private:
    std::array<std::vector<ICar*>, 32> _layers;
};

}  // namespace velkor
