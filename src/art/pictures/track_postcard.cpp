/*
 * Paints a circuit as a landscape picture, in layers from back to front: sky, ridges or sea, land,
 * road, and scattered trees or rocks. The picture is made in bands of rows, each with a Postcard
 * of its own that goes through all the drawing for its rows alone. Coordinates are those of the
 * whole picture, and chance comes from a generator seeded by the track's number of samples, so
 * both agree from band to band. TraceCircuit has to fill the path before Paint runs, since the
 * road and the scatter read it.
 */
#include "art/kit/painter.h"
#include "art/pictures/catalogue_pictures.h"
#include "art/world/scenery_theme.h"
#include "art/world/track_scenery.h"
#include "engine/core/random.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor {
namespace {

// Heights and lengths are shares of the picture's height.
constexpr float Horizon = 0.3f;
constexpr float RoadWidth = 0.04f;
/// Of a coast: the water below the horizon and the beach before the land, as parts of the height.
constexpr float SeaDepth = 0.13f;
constexpr float BeachDepth = 0.015f;
constexpr Color Shallows = Color::Hex(0x4FE0D6);
constexpr Color Deeps = Color::Hex(0x0E7FD0);
/// Well inside the picture, which screens crop to other shapes.
constexpr Rect CircuitArea{0.19f, 0.42f, 0.62f, 0.44f};
constexpr int SampleStride = 3;
constexpr Color Kerb = Color::Hex(0xE5383B);
constexpr Color LitWindow = Color::Hex(0xFFE3A0);

/// Paints one picture, from the sky to the front.
class Postcard {
public:
    /// Of the rows from `top` on, `rows` of them, alone.
    Postcard(const BuiltTrack& track, const SceneryTheme& theme, int width, int height, int top, int rows)
        : _theme(theme),
          _size{static_cast<float>(width), static_cast<float>(height)},
          _painter(width, height, top, rows),
          _random(track.samples.size()) {
        TraceCircuit(track);
    }

    Image Paint() {
        PaintSky();
        // A coast looks out over open water; inland, the ridges close the view.
        if (!_theme.hasSea) {
            PaintSkyline(Lerp(_theme.sky.horizon, _theme.ridges[1].WithAlpha(1.0f), 0.45f), 0.2f);
            PaintSkyline(Lerp(_theme.sky.horizon, _theme.ridges[0].WithAlpha(1.0f), 0.8f), 0.11f);
        }
        PaintLand();
        PaintCircuit();
        PaintScatter();
        return _painter.GetImage();
    }

private:
    /// Lays the circuit's longer side across the picture, narrowing into the distance.
    void TraceCircuit(const BuiltTrack& track) {
        Bounds box;
        for (const TrackSample& sample : track.samples) box.Include(sample.position);
        for (size_t i = 0; i < track.samples.size(); i += SampleStride) {
            const Vector3 offset = track.samples[i].position - box.Center();
            // Each axis is divided by its own extent, so the circuit fills the area rather than
            // keeping its proportions; both values run from -0.5 to 0.5.
            Vector2 place{offset.x / box.Size().x, -offset.z / box.Size().z};
            if (box.Size().z > box.Size().x) place = {-place.y, place.x};
            // The factor on x narrows the far edge to 0.85 of the area's width and widens the near
            // edge to 1.15, like a plane seen at a slant.
            _circuit.push_back(Scale(
                CircuitArea.PointAt({0.5f + place.x * (1.0f + 0.3f * place.y), 0.5f + place.y}), _size));
        }
    }

    void PaintSky() {
        _painter.Wash([&](Vector2 uv) {
            return Lerp(_theme.sky.zenith, _theme.sky.horizon, Clamp01(0.2f + uv.y / Horizon));
        });
        const Vector2 sun{_size.x * _random.Range(0.2f, 0.8f), _size.y * 0.12f};
        _painter.Disc(sun, _size.y * 0.14f, _theme.sky.glow.WithAlpha(0.7f), _size.y * 0.25f);
        _painter.Disc(sun, _size.y * 0.045f, Lerp(_theme.sunColor, Color::White, 0.6f));
    }

    void PaintSkyline(Color color, float tallest) {
        // One pixel below the horizon, so that PaintLand, drawn later, covers the foot and leaves
        // no gap.
        const float foot = Horizon * _size.y + 1.0f;
        const bool isCity = _theme.skyline == Skyline::Towers;
        for (float x = -0.2f * _size.y; x < _size.x;) {
            const float width = _size.y * _random.Range(0.3f, 0.6f) * (isCity ? 0.16f : 1.0f);
            const float top = foot - _size.y * tallest * _random.Range(0.45f, 1.0f);
            // The inset of the top corners decides the shape: 0 gives an upright tower, 0.18 of
            // the width a flat-topped mesa, and 0.48 a peak whose top is only 0.04 of the width.
            const float slope = width * (isCity ? 0.0f : _theme.skyline == Skyline::Mesas ? 0.18f : 0.48f);
            const Vector2 corners[] = {
                {x, foot}, {x + slope, top}, {x + width - slope, top}, {x + width, foot}};
            _painter.Polygon(corners, color);
            for (int light = 0; isCity && light < 5; ++light)
                _painter.Disc({x + width * _random.Range(0.2f, 0.8f), _random.Range(top + 2.0f, foot)},
                              _size.y * 0.003f, LitWindow);
            // Towers stand a tenth of their width apart, while other shapes overlap or touch. The
            // step stays above 0, so the loop ends.
            x += width * (isCity ? 1.1f : _random.Range(0.55f, 1.0f));
        }
    }

    void PaintLand() {
        const float shore = _theme.hasSea ? Horizon + SeaDepth : Horizon;
        _painter.Wash([&](Vector2 uv) {
            if (uv.y < Horizon) return Color::Clear;
            if (uv.y < shore) {
                // 0 at the shore and 1 at the horizon. Halfway, the root has the water 0.71 of the
                // way to the deep colour, with 0.1 of haze, so the shallows stay a narrow strip.
                const float out = InverseLerp(shore, Horizon, uv.y);
                return Lerp(Lerp(Shallows, Deeps, std::sqrt(out)), _theme.sky.horizon, 0.4f * out * out);
            }
            if (uv.y < shore + BeachDepth) return _theme.sand;
            const float nearness = InverseLerp(Horizon, 1.0f, uv.y);
            const Color land =
                Lerp(_theme.land[0], _theme.land[1], 0.5f + 0.5f * std::sin(uv.x * 7.0f + nearness * 9.0f));
            return Lerp(land.Shaded(1.05f - 0.3f * nearness), _theme.sky.horizon,
                        0.45f * std::pow(1.0f - nearness, 5.0f));
        });
    }

    void Stroke(float width, Vector2 offset, const std::function<Color(size_t)>& colorAt) {
        for (size_t i = 0; i < _circuit.size(); ++i)
            _painter.Line(_circuit[i] + offset, _circuit[(i + 1) % _circuit.size()] + offset, width * _size.y,
                          colorAt(i));
    }

    void PaintCircuit() {
        // Widest first: the shadow lies slightly lower, the kerbs show 0.2 of RoadWidth on either
        // side of the asphalt, and three segments of white alternate with three of red.
        Stroke(RoadWidth * 1.5f, {0.0f, _size.y * 0.012f},
               [&](size_t) { return _theme.land[0].Shaded(0.55f); });
        Stroke(RoadWidth * 1.4f, {}, [](size_t i) { return i / 3 % 2 ? Kerb : Color::White; });
        Stroke(RoadWidth, {}, [&](size_t) { return _theme.asphalt.Shaded(0.8f); });
        _painter.Disc(_circuit.front(), _size.y * RoadWidth * 0.85f, Color::White);
        _painter.Disc(_circuit.front(), _size.y * RoadWidth * 0.6f, Color::Hex(0xFF9900));
    }

    void PaintScatter() {
        constexpr int Count = 110;
        for (int i = 0; i < Count; ++i) {
            // Rises with i, so nearer shapes are painted over farther ones; squared, it crowds
            // more of them towards the horizon.
            const float nearness = static_cast<float>(i) / Count;
            const Vector2 foot{_random.Range(0.0f, _size.x),
                               _size.y * Lerp(Horizon + 0.03f, 1.05f, nearness * nearness)};
            const float height =
                _size.y * Lerp(0.03f, 0.11f, nearness * nearness) * _random.Range(0.7f, 1.2f);
            const Vector2 middle = foot - Vector2{0.0f, height / 2.0f};
            const auto isInTheWay = [&](Vector2 point) {
                // At a picture height of 360, a shape 36 high keeps its middle at least 0.6 * 36 +
                // 14.4 = 36 pixels from the traced points.
                return (point - middle).Length() < 0.6f * height + RoadWidth * _size.y;
            };
            // The chances were drawn before this test and PaintPeak draws none, so a skipped shape
            // doesn't shift those after it.
            if (std::ranges::none_of(_circuit, isInTheWay)) PaintPeak(foot, height);
        }
    }

    /// A tree, or a rock in the desert: lit from the left.
    void PaintPeak(Vector2 foot, float height) {
        const bool isRock = _theme.skyline == Skyline::Mesas;
        const Color color = isRock ? _theme.cliffs : Lerp(_theme.land[0], Color::Hex(0x1E6B45), 0.7f);
        const Vector2 tip = foot - Vector2{0.0f, height * (isRock ? 0.45f : 1.0f)};
        // The two halves meet at the line from foot to tip, and the right one is darker.
        for (const float side : {-1.0f, 1.0f}) {
            const Vector2 corners[] = {foot, tip,
                                       tip + Vector2{side * height * (isRock ? 0.2f : 0.01f), 1.0f},
                                       foot + Vector2{side * height * 0.32f, 0.0f}};
            _painter.Polygon(corners, color.Shaded(side < 0.0f ? 1.0f : 0.72f));
        }
    }

    SceneryTheme _theme;
    Vector2 _size;
    Painter _painter;
    Random _random;
    std::vector<Vector2> _circuit;
};

}  // namespace

Image PaintTrackPostcard(std::string_view sceneName, int width, int height) {
    // Held until the bands are done, because each Postcard is built from a reference to the track.
    const std::shared_ptr<const BuiltTrack> track = Service<TrackLibrary>().Get(sceneName);
    const SceneryTheme theme = LoadSceneryTheme(track->layout);
    // Each band paints every shape, drawing the same chances in the same order, so the bands fit together.
    return PaintInBands(width, height, [&](int top, int rows) {
        return Postcard(*track, theme, width, height, top, rows).Paint();
    });
}

}  // namespace velkor
