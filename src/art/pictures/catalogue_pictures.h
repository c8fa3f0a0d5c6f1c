#pragma once

#include <string_view>

#include "engine/render/assets/image.h"

namespace velkor {

/// Gives the current world's canvas the sprites "cars/MODEL", "tracks/SCENE" and "outlines/SCENE". Each is
/// painted when first shown, at the size that it is shown at, and without the renderer.
void RegisterCataloguePictures();

/// Three quarters from the front, on nothing but its shadow. Throws for an unknown model.
Image PaintCarPortrait(std::string_view model, int width, int height);
/// The circuit from the air, in the land and light of its theme. Throws for an unknown track.
Image PaintTrackPostcard(std::string_view sceneName, int width, int height);
/// The circuit's shape seen from above, north up, in a white line on nothing. Throws for an unknown track.
Image PaintTrackOutline(std::string_view sceneName, int width, int height);

}  // namespace velkor
