#pragma once

#include <string>
#include <string_view>

#include "data/match/match_profile.h"
#include "engine/render/assets/image.h"
#include "graphics/car/car_customizer.h"

namespace velkor {

class CarItem;
class ConfigDatabase;

/// Gives the current world's canvas the sprites "cars/MODEL" and "tracks/SCENE". Each is painted when first
/// shown, at the size that it is shown at, and without the renderer.
void RegisterCataloguePictures();

/// The sprite of the car in the paint, pattern and decal that it wears, as it stands on the track.
std::string CarPicture(const CarItem& car);
/// The same for a racer's deck, whose car the catalogue must know.
std::string CarPicture(const ConfigDatabase& database, const MatchProfile::Deck& deck);

/// Three quarters from the front, in its looks, on nothing but its shadow. Throws for an unknown model.
Image PaintCarPortrait(std::string_view model, const CarLooks& looks, int width, int height);
/// The circuit from the air, in the land and light of its theme. Throws for an unknown track.
Image PaintTrackPostcard(std::string_view sceneName, int width, int height);

}  // namespace velkor
