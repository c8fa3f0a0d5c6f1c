#pragma once

namespace velkor {

/// Registers the textures of the catalogue's patterns and decals as resources.
void RegisterLiveries();

}  // namespace velkor
