/*
 * Queues a probe for baking on first request and hands out its fallback until BeginBake has made a
 * cube map.
 */
#include "engine/render/scene/reflection_probe.h"

#include <utility>

#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"

namespace velkor {

TexturePtr ReflectionProbe::GetTexture() {
    // The exchange returns the old flag, so later calls queue nothing.
    if (!std::exchange(_isQueued, true)) Service<RenderScene>().probesToBake.emplace_back(this);
    return _baked ? _baked : fallback;
}

TexturePtr ReflectionProbe::BeginBake() {
    _baked =
        std::make_shared<Texture>(TextureShape{.width = resolution, .height = resolution, .isCube = true});
    return _baked;
}

}  // namespace velkor
