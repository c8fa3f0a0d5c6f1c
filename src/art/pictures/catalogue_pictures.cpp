#include "art/pictures/catalogue_pictures.h"

#include "data/config_database.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/scene/world.h"
#include "track/track_library.h"

namespace velkor {
namespace {

constexpr Vector2 PictureSize{640.0f, 360.0f};
constexpr Vector2 OutlineSize{256.0f, 256.0f};

Sprite Painted(Image (*paint)(std::string_view, int, int), std::string_view name,
               Vector2 size = PictureSize) {
    return Sprite::FromPainter(size, [paint, name = std::string(name)](int width, int height) {
        return paint(name, width, height);
    });
}

std::optional<Sprite> CarSprite(std::string_view model) {
    for (const auto& car : ConfigDatabase::Instance()->Cars()) {
        if (car->storeVisualName == model) return Painted(PaintCarPortrait, model);
    }
    return std::nullopt;
}

std::optional<Sprite> TrackSprite(std::string_view sceneName) {
    if (std::ranges::count(TrackLibrary::Names(), sceneName) == 0) return std::nullopt;
    return Painted(PaintTrackPostcard, sceneName);
}

std::optional<Sprite> OutlineSprite(std::string_view sceneName) {
    if (std::ranges::count(TrackLibrary::Names(), sceneName) == 0) return std::nullopt;
    return Painted(PaintTrackOutline, sceneName, OutlineSize);
}

}  // namespace

void RegisterCataloguePictures() {
    Service<Sprites>().AddSource("cars/", CarSprite);
    Service<Sprites>().AddSource("tracks/", TrackSprite);
    Service<Sprites>().AddSource("outlines/", OutlineSprite);
}

}  // namespace velkor
