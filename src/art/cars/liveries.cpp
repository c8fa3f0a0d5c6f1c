/*
 * Paints the patterns and decals of cars from code and registers them as textures under their
 * folder and name. Two tables pair each name with its painting function, and both registration and
 * lookup walk them, so a new entry in a table is enough for both. A texture's factory asks
 * LiveryImage for its picture, which comes from a store in the current world that paints on the
 * first request and keeps the result.
 */
#include "art/cars/liveries.h"

#include <array>
#include <map>
#include <string>

#include "art/kit/noise.h"
#include "art/kit/painter.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr Color Light = Color::Hex(0xF4F6FA);
constexpr Color Dark = Color::Hex(0x171A21);
// Dark with no alpha rather than clear white or black, so a filtered edge between Dark and Bare
// changes only in alpha.
constexpr Color Bare = Dark.WithAlpha(0.0f);

// A pattern lies over the paint. Untiled, it spans four metres: u across the car, and v along it.

Color Stripes(Vector2 uv) {
    const float fromStripe = std::abs(std::abs(uv.x - 0.5f) - 0.04f);
    return fromStripe < 0.024f ? Light : fromStripe < 0.03f ? Dark : Bare;
}

Color TwoTone(Vector2 uv) {
    const float aside = std::abs(uv.x - 0.5f);
    return aside < 0.135f || aside > 0.35f ? Dark : aside > 0.34f ? Light : Bare;
}

Color Checker(Vector2 uv) {
    return (uv.x < 0.5f) == (uv.y < 0.5f) ? Dark : Bare;
}

Color Camo(Vector2 uv) {
    // The dark blotches are tested first and so lie over the light ones. In each noise call the
    // last argument equals the factor on uv; change the two together.
    if (noise::Fractal(uv * 6.0f, 2, 3, 6) > 0.58f) return Dark.WithAlpha(0.85f);
    return noise::Fractal(uv * 5.0f, 2, 8, 5) > 0.55f ? Light.WithAlpha(0.55f) : Bare;
}

// Two grids of cells, half a cell apart, hold the centres of the hexagons. The distance to a
// centre is measured so that a hexagon's edge lies at 0.5, and the nearer centre counts. At u = 0,
// v = 0.25 the grids give 0.5 and 0.75, so the place is on a line; at u = 1/6 the first gives 0, a
// bare middle. Whole numbers of cells, 3 by 2, let the picture tile.
Color Hexagons(Vector2 uv) {
    constexpr Vector2 Cell{1.0f, 1.732f};
    const auto fromCenter = [&](float shift) {
        const Vector2 offset = Abs(
            Scale(Vector2{Repeat(uv.x * 3.0f + shift, 1.0f) - 0.5f, Repeat(uv.y * 2.0f + shift, 1.0f) - 0.5f},
                  Cell));
        return std::max(offset.x, Dot(offset, Cell * 0.5f));
    };
    return std::min(fromCenter(0.0f), fromCenter(0.5f)) > 0.44f ? Dark : Bare;
}

Color Tiger(Vector2 uv) {
    const float wave = std::sin((uv.y * 6.0f + 1.3f * noise::Smooth(uv * 4.0f, 5, 4)) * 2.0f * Pi);
    // The sine never exceeds 1, so a stripe breaks off wherever this noise is above 0.8, and it
    // tapers on the way there.
    return wave > 1.5f * noise::Smooth(uv * 5.0f, 9, 5) - 0.2f ? Dark : Bare;
}

// A decal is white, to be tinted, with the car's nose to the right. Its border stays clear.

constexpr Vector2 DecalMiddle{160.0f, 64.0f};

void Roundel(Painter& painter) {
    // Later discs cover earlier ones, so the order matters: the rim, the white field, the two dark
    // discs of the digit and then its holes.
    painter.Disc(DecalMiddle, 54.0f, Dark).Disc(DecalMiddle, 49.0f, Color::White);
    // A number that reads the same on the mirrored door.
    painter.Disc({160, 47}, 20.0f, Dark)
        .Disc({160, 79}, 23.0f, Dark)
        .Disc({160, 47}, 8.0f, Color::White)
        .Disc({160, 79}, 10.0f, Color::White);
}

// Each arrow starts 76 after the last and its back is notched as deep as its point, 44, which
// leaves an even gap of 32 between them.
void Arrows(Painter& painter) {
    for (const float x : {40.0f, 116.0f, 192.0f}) {
        painter.Polygon(std::to_array<Vector2>(
                            {{x, 20}, {x + 44, 20}, {x + 88, 64}, {x + 44, 108}, {x, 108}, {x + 44, 64}}),
                        Color::White);
    }
}

void Star(Painter& painter) {
    std::array<Vector2, 10> points;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const float angle = Pi * static_cast<float>(index) / 5.0f;
        // Even points are tips and odd ones the notches between them. The 0.1 moves the star to
        // centre its height: the tips run from y = 13.6 to about 114.9 in a picture 128 high.
        points[index] =
            DecalMiddle + Vector2{std::sin(angle), 0.1f - std::cos(angle)} * (index % 2 == 0 ? 56.0f : 22.0f);
    }
    for (const float y : {54.0f, 74.0f})
        painter.Line({24, y}, {100, y}, 10.0f, Color::White).Line({220, y}, {296, y}, 10.0f, Color::White);
    painter.Polygon(points, Color::White);
}

void Bolt(Painter& painter) {
    painter.Polygon(
        std::to_array<Vector2>({{10, 30}, {150, 52}, {140, 16}, {310, 98}, {180, 74}, {192, 112}}),
        Color::White);
}

void Flames(Painter& painter) {
    struct Tongue {
        float y, length, radius;
    };
    // Each tongue is a trail of shrinking discs from x = 288 back towards the tail. The sway grows
    // with the distance, so the roots stay in place and merge, and y in the sine gives each tongue
    // its own curl. The longest ends at x = 8, still inside the border.
    for (const auto [y, length, radius] :
         {Tongue{36, 200, 17}, {56, 280, 20}, {76, 170, 20}, {94, 240, 16}}) {
        for (float along = 0.0f; along < 1.0f; along += 0.008f)
            painter.Disc({288.0f - along * length, y + 13.0f * along * std::sin(along * 9.0f + y)},
                         radius * (1.0f - along) + 0.5f, Color::White);
    }
}

void Wings(Painter& painter) {
    for (const float side : {-1.0f, 1.0f}) {
        for (const float feather : {0.0f, 1.0f, 2.0f, 3.0f}) {
            // Lower feathers are shorter and flatter. On the right the first runs from (186, 50)
            // to (310, 22), and the last from (186, 89) to (232, 88).
            const Vector2 root = DecalMiddle + Vector2{side * 26.0f, feather * 13.0f - 14.0f};
            const Vector2 tip = root + Vector2{side * (124.0f - feather * 26.0f), feather * 9.0f - 28.0f};
            painter.Polygon(
                std::array{root, tip, tip + Vector2{-side * 16.0f, 16.0f}, root + Vector2{0.0f, 9.0f}},
                Color::White);
        }
    }
    painter.Disc(DecalMiddle + Vector2{0.0f, 8.0f}, 20.0f, Color::White);
}

struct Pattern {
    std::string_view name;
    Color (*colorAt)(Vector2);
};

struct Decal {
    std::string_view name;
    void (*paint)(Painter&);
};

constexpr Pattern Patterns[] = {{"stripes", Stripes}, {"two_tone", TwoTone},  {"checker", Checker},
                                {"camo", Camo},       {"hexagons", Hexagons}, {"tiger", Tiger}};
constexpr Decal Decals[] = {{"roundel", Roundel}, {"arrows", Arrows}, {"star", Star},
                            {"bolt", Bolt},       {"flames", Flames}, {"wings", Wings}};

constexpr int PatternSize = 512;

/// In bands side by side: a pattern is the largest picture that a car's looks need, and the loading card
/// paints one for each racer.
Image PatternImage(const Pattern& pattern) {
    // Each band's painter is told the full size and its own top row, so uv still refers to the
    // whole picture. A pattern's colour must depend on uv alone for the bands to join.
    return PaintInBands(PatternSize, PatternSize, [&pattern](int top, int rows) {
        return Painter(PatternSize, PatternSize, top, rows, Bare).Wash(pattern.colorAt).GetImage();
    });
}

Image DecalImage(const Decal& decal) {
    // This size fixes the coordinates that the decal functions use; DecalMiddle is half of it.
    Painter painter(320, 128, Color::White.WithAlpha(0.0f));
    decal.paint(painter);
    return painter.GetImage();
}

/// Each picture painted once in a world, for its texture and for the car portraits alike.
class LiveryImages {
public:
    const Image& Get(std::string_view texture) {
        // The full name is the key. An unknown name is stored too, as an empty image. Entries of a
        // std::map stay where they are when others are added, so references given out earlier
        // remain valid.
        const auto found = _images.find(texture);
        if (found != _images.end()) return found->second;
        return _images.emplace(std::string(texture), Paint(texture)).first->second;
    }

private:
    static Image Paint(std::string_view texture) {
        // The folder picks the table and is then cut off: "decals/star" looks for "star" among the
        // decals, while "patterns/star" finds nothing and ends in the empty image. Only this local
        // view is shortened, not the caller's key.
        if (texture.starts_with(PatternFolder)) {
            texture.remove_prefix(PatternFolder.size());
            for (const Pattern& pattern : Patterns) {
                if (pattern.name == texture) return PatternImage(pattern);
            }
        } else if (texture.starts_with(DecalFolder)) {
            texture.remove_prefix(DecalFolder.size());
            for (const Decal& decal : Decals) {
                if (decal.name == texture) return DecalImage(decal);
            }
        }
        return {};
    }

    std::map<std::string, Image, std::less<>> _images;
};

}  // namespace

void RegisterLiveries() {
    for (const Pattern& pattern : Patterns) {
        const std::string name = std::string(PatternFolder) + std::string(pattern.name);
        // The name is captured by value, because the loop's own string is gone before a factory
        // that runs later could read it.
        Service<Resources>().Register<Texture>(name, [name] {
            return std::make_shared<Texture>(LiveryImage(name), Sampling{Filter::Mipmapped, true});
        });
    }
    for (const Decal& decal : Decals) {
        const std::string name = std::string(DecalFolder) + std::string(decal.name);
        Service<Resources>().Register<Texture>(name, [name] {
            // Smaller levels would bleed into the border, which is stretched over the rest of the car.
            return std::make_shared<Texture>(LiveryImage(name), Sampling{Filter::Linear});
        });
    }
}

const Image& LiveryImage(std::string_view texture) {
    return Service<LiveryImages>().Get(texture);
}

}  // namespace velkor
