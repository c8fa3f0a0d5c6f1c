#pragma once

#include <span>
#include <vector>

#include "engine/render/assets/texture.h"
#include "engine/scene/scene_object.h"

namespace velkor {

class Track;

/// Places a track's reflection probes, and lists them in a `ProbesCollection`.
class ProbesGenerator : public Component {
public:
    /// Replaces the probes with new ones along the track or, without one, at the fixed places.
    void UpdateProbes();
    void ReleaseProbes();
    void CreateProbesFromTrack();
    void CreateProbesFromTransform();
    /// One point in every `oversample` gets a probe; the others make the distances truer.
    void GenerateProbesCollection(std::span<const Vector3> points, int oversample);

    Ref<Track> track;
    std::vector<Ref<Transform>> fixedProbesPos;
    Ref<SceneObject> rootObject;  ///< made when missing
    float interval = 40.0f;       ///< m
    float offsetY = 1.0f;         ///< m
    int probeResolution = 128;
    float probeSize = 100.0f;  ///< m
    bool hdr = false;
    TexturePtr fallback;  ///< the cube map that a probe gives until it is baked
    std::uint32_t layerMask = 1u;
};

}  // namespace velkor
