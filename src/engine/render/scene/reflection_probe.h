#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/component.h"

namespace velkor {

/// A cube map of the scene as seen from its object.
///
/// Baking every probe of a track would take too long at loading, so each is baked when first asked for,
/// one in a frame, and not at all on the lower quality levels.
class ReflectionProbe : public Component {
public:
    /// The baked cube map; until there is one, the fallback.
    TexturePtr GetTexture();
    /// For the renderer: the cube map that it is about to fill.
    TexturePtr BeginBake();

    int resolution = 128;
    Vector3 size{10.0f, 10.0f, 10.0f};  ///< of the box that it stands for, m
    bool hdr = false;                   ///< a wish only: every target has eight bits a channel
    std::uint32_t layerMask = 1u;
    TexturePtr fallback;

private:
    TexturePtr _baked;
    bool _isQueued = false;
};

}  // namespace velkor
