/*
 * Hands out layers in fixed steps and remembers them by match until released, so a repeated
 * request gets the same one.
 */
#include "server/match/layer_manager.h"

namespace velkor {

int LayerManager::AllocLayer(UniqueId matchId) {
    if (const auto held = _matchLayer.find(matchId); held != _matchLayer.end()) return held->second;
    // The right side runs first, so a throw from NextFree leaves no entry behind for the match.
    return _matchLayer[matchId] = NextFree();
}

int LayerManager::NextFree() const {
    for (int layer = _initialLayer; layer < EngineLayers; layer += _layersPerMatch) {
        if (std::ranges::none_of(_matchLayer, [layer](const auto& entry) { return entry.second == layer; }))
            return layer;
    }
    throw std::runtime_error("the server has no room for another match");
}

int LayerManager::ReleaseLayer(UniqueId matchId) {
    const auto held = _matchLayer.extract(matchId);
    return held ? held.mapped() : -1;
}

}  // namespace velkor
