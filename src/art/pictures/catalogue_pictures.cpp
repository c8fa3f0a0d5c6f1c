/*
 * Turns the names of car and track pictures into sprites, and cars into such names. CarPicture
 * writes the name that CarSprite later takes apart, so the prefix, the separator and the order of
 * paint, pattern and decal must match in both. The sources check a name at once but only set up
 * the painting, which runs later at the size asked of it.
 */
#include "art/pictures/catalogue_pictures.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/scene/world.h"
#include "track/track_library.h"

namespace velkor {
namespace {

constexpr Vector2 PictureSize{640.0f, 360.0f};

Sprite Painted(Image (*paint)(std::string_view, int, int), std::string_view name) {
    // The name is copied into the painter, since the view may be gone by the time it runs.
    return Sprite::FromPainter(PictureSize, [paint, name = std::string(name)](int width, int height) {
        return paint(name, width, height);
    });
}

constexpr char LooksSeparator = '/';

/// The next part of the name up to a separator, which it takes off the name.
std::string_view TakePart(std::string_view& name) {
    // Without a separator the whole rest is the part: find gives npos, which is cut to the size
    // before 1 is added. "M//7" yields "M", then an empty part, then "7", and further calls yield
    // empty parts.
    const size_t end = std::min(name.find(LooksSeparator), name.size());
    const std::string_view part = name.substr(0, end);
    name.remove_prefix(std::min(end + 1, name.size()));
    return part;
}

template <typename Look>
const Look* LookOf(const AssetList<Look>& list, std::string_view text) {
    const std::optional<UniqueId> id = UniqueId::TryParse(text);
    // Text that doesn't parse as an id means no look. The pointer given back owns nothing.
    return id ? list.Get(*id).get() : nullptr;
}

/// "MODEL", or "MODEL/PAINT/PATTERN/DECAL" with the ids of the looks, any of them empty.
std::optional<Sprite> CarSprite(std::string_view name) {
    const ConfigDatabase& database = *ConfigDatabase::Instance();
    const std::string model(TakePart(name));
    if (std::ranges::none_of(database.Cars(), [&](const auto& car) { return car->storeVisualName == model; }))
        return std::nullopt;
    CarLooks looks;
    looks.paint = LookOf(database.Paints(), TakePart(name));
    looks.pattern = LookOf(database.Patterns(), TakePart(name));
    looks.decal = LookOf(database.Decals(), TakePart(name));
    return Sprite::FromPainter(PictureSize, [model, looks](int width, int height) {
        return PaintCarPortrait(model, looks, width, height);
    });
}

std::optional<Sprite> TrackSprite(std::string_view sceneName) {
    if (std::ranges::count(TrackLibrary::Names(), sceneName) == 0) return std::nullopt;
    return Painted(PaintTrackPostcard, sceneName);
}

std::string IdText(const auto& look) {
    return look ? look->id.ToString() : std::string();
}

}  // namespace

std::string CarPicture(const CarItem& car) {
    std::string name = "cars/" + car.Data()->storeVisualName;
    if (!car.activePaint && !car.activePattern && !car.activeDecal) return name;
    // An absent look still adds its separator, so the others keep their places: a pattern alone
    // gives "cars/MODEL//PATTERN/".
    for (const std::string& id :
         {IdText(car.activePaint), IdText(car.activePattern), IdText(car.activeDecal)})
        name += LooksSeparator + id;
    return name;
}

std::string CarPicture(const ConfigDatabase& database, const MatchProfile::Deck& deck) {
    return CarPicture(CarItem(database.Cars()[deck.car.id], database.Patterns().Get(deck.patternId),
                              database.Decals().Get(deck.decalId), database.Paints().Get(deck.paintId),
                              deck.car.partLevels, *database.GetGameData().config));
}

void RegisterCataloguePictures() {
    Service<Sprites>().AddSource("cars/", CarSprite);
    Service<Sprites>().AddSource("tracks/", TrackSprite);
}

}  // namespace velkor
