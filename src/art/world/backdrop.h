#pragma once

#include "art/world/scenery_theme.h"
#include "engine/render/assets/texture.h"

namespace velkor {

class SceneObject;

/// Adds what lies too far away to come any closer: two rings of hills, the ground out to them, and clouds.
/// The rings open where `seaward` points, unless that is zero.
void AddBackdrop(SceneObject& parent, const SceneryTheme& theme, Vector2 seaward);

/// The theme's sky and ground as a small cube map, for reflections where none has been baked.
TexturePtr PaintSkyCube(const SceneryTheme& theme);

}  // namespace velkor
