#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/scene/sun.h"

namespace velkor {

/// The layer of everything that dresses a track and stands still.
inline constexpr int SceneryLayer = 1;

/// Every palette numbers its kits alike, so that any of them can dress any track.
enum class SceneryKit { Trackside, Landscape };
enum class TracksideArt {
    Lamp,
    Chevron,
    Billboard,
    Banners,
    Stand,
    Pits,
    MarshalPost,
    TyreWall,
    Flags,
    Board100,
    Board50
};

enum class Skyline { Hills, Mesas, Towers };
VELKOR_ENUM_NAMES(Skyline, Hills, Mesas, Towers);

/// Inland is all dry land but the shore, which is left open for the view.
enum class Habitat { Inland, Shore, Sea };
VELKOR_ENUM_NAMES(Habitat, Inland, Shore, Sea);

/// How one piece of the landscape kit is strewn about a track.
struct Scatter {
    int art = 0;
    int count = 0;
    Vector2 distance;           ///< the least and most m from the nearest wall
    Vector2 scale{1.0f, 1.0f};  ///< the least and most
    float radius = 1.0f;        ///< m that it keeps free about itself, at a scale of 1
    float clumping = 0.0f;      ///< 0 is even; towards 1, ever smaller thickets
    float spacing = 0.0f;       ///< the least m between two of them
    Habitat habitat = Habitat::Inland;
    bool facesTrack = false;

    void Fields(auto& field) {
        field("art", art);
        field("count", count);
        field("distance", distance);
        field("scale", scale);
        field("radius", radius);
        field("clumping", clumping);
        field("spacing", spacing);
        field("habitat", habitat);
        field("facesTrack", facesTrack);
    }
};

/// The light, land and colours of one setting, from content/themes. Its props are the palette of the same
/// name.
struct SceneryTheme {
    Vector3 sunAngles;  ///< degrees; x is the sun's height
    Color sunColor;
    float sunIntensity = 1.0f;
    Sky sky;
    Color lampLight = Color::Black;  ///< under each lamp post
    std::array<Color, 2> clouds;     ///< in shade, and lit
    int cloudCount = 0;

    Color asphalt, grass, gravel, sand;
    std::array<Color, 2> barrier;

    std::array<Color, 2> land;  ///< the two colours that it is mottled with
    Color cliffs;
    float hillHeight = 0.0f;  ///< m
    bool hasSea = false;
    Skyline skyline = Skyline::Hills;
    std::array<Color, 2> ridges;  ///< near and far; alpha is how much shows through the haze

    int standBlocks = 0;
    Color seats;
    std::vector<Scatter> scatter;  ///< the largest pieces first

    void Fields(auto& field) {
        field("sunAngles", sunAngles);
        field("sunColor", sunColor);
        field("sunIntensity", sunIntensity);
        field("sky", sky);
        field("lampLight", lampLight);
        field("clouds", clouds);
        field("cloudCount", cloudCount);
        field("asphalt", asphalt);
        field("grass", grass);
        field("gravel", gravel);
        field("sand", sand);
        field("barrier", barrier);
        field("land", land);
        field("cliffs", cliffs);
        field("hillHeight", hillHeight);
        field("hasSea", hasSea);
        field("skyline", skyline);
        field("ridges", ridges);
        field("standBlocks", standBlocks);
        field("seats", seats);
        field("scatter", scatter);
    }
};

}  // namespace velkor
