#pragma once

#include <map>

#include "car/physics/layer_assigner.h"
#include "foundation/unique_id.h"

namespace velkor {

/// Gives each match collision layers of its own, so that many can share one world.
class LayerManager {
public:
    /// The engine's collision layers: a mask has a bit for each.
    static constexpr int EngineLayers = 32;

    LayerManager(int initialLayer, int layersPerMatch)
        : _initialLayer(initialLayer), _layersPerMatch(layersPerMatch) {}

    /// How many matches can hold layers at once.
    static constexpr int Capacity(int initialLayer, int layersPerMatch) {
        return (EngineLayers - initialLayer) / layersPerMatch;
    }

    /// The lowest free layer, or the one that the match has. Throws when none is free.
    int AllocLayer(UniqueId matchId);

    /// The layer that the match had, or -1.
    int ReleaseLayer(UniqueId matchId);

private:
    /// The lowest layer that no match holds. Throws when there is none.
    int NextFree() const;

    int _initialLayer;
    int _layersPerMatch;
    std::map<UniqueId, int> _matchLayer;
};

class ServerLayerAssigner final : public ILayerAssigner {
public:
    explicit ServerLayerAssigner(int trackLayer) : _trackLayer(trackLayer) {}

    int GetTrackLayer() const override { return _trackLayer; }
    int GetCarColliderLayer() const override { return _trackLayer + 1; }

private:
    int _trackLayer;
};

}  // namespace velkor
