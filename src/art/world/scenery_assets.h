#pragma once

namespace velkor {

/// Registers the meshes ("props/…"), textures and materials ("scenery/…") that tracks are dressed with.
/// Nothing is built until it is loaded, and a second call does nothing.
void RegisterSceneryAssets();

}  // namespace velkor
