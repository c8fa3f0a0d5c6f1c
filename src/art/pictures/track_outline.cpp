/*
 * Draws a track's course as a closed white line with a dark rim and an orange dot on its first
 * sample. The samples are reduced to x and z, scaled by one factor so that the shape keeps its
 * proportions, and centred in the picture.
 */
#include "art/kit/painter.h"
#include "art/pictures/catalogue_pictures.h"
#include "engine/scene/world.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor {
namespace {

// Shares of the picture's shorter side.
constexpr float Margin = 0.12f;
constexpr float LineWidth = 0.07f;
constexpr float EdgeWidth = 0.04f;  ///< the dark rim that keeps the line apart from any picture below it
constexpr size_t SampleStride = 2;
constexpr Color Road = Color::White;
constexpr Color Rim = Color::Hex(0x0B1422).WithAlpha(0.75f);
constexpr Color Start = Color::Hex(0xFF9900);

}  // namespace

Image PaintTrackOutline(std::string_view sceneName, int width, int height) {
    const BuiltTrack& track = *Service<TrackLibrary>().Get(sceneName);
    Bounds box;
    for (const TrackSample& sample : track.samples) box.Include(sample.position);
    const float side = static_cast<float>(std::min(width, height));
    // At least 1 m, so that a track without extent doesn't divide by 0. A span of 500 m on a side
    // of 100 pixels gives 100 * 0.76 / 500 = 0.152 pixels per metre.
    const float span = std::max({box.Size().x, box.Size().z, 1.0f});
    const float scale = side * (1.0f - 2.0f * Margin) / span;
    const Vector2 middle{static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
    std::vector<Vector2> points;
    for (size_t i = 0; i < track.samples.size(); i += SampleStride) {
        const Vector3 offset = track.samples[i].position - box.Center();
        points.push_back(middle + Vector2{offset.x, -offset.z} * scale);  // north up, as on the minimap
    }
    Painter painter(width, height);
    const auto stroke = [&](float thickness, Color color) {
        for (size_t i = 0; i < points.size(); ++i)
            painter.Line(points[i], points[(i + 1) % points.size()], thickness * side, color);
    };
    // The rim goes first, as the narrower road must cover its middle: 0.02 of the side stays dark
    // on either hand.
    stroke(LineWidth + EdgeWidth, Rim);
    stroke(LineWidth, Road);
    if (!points.empty()) painter.Disc(points.front(), side * LineWidth * 0.9f, Start);
    return painter.GetImage();
}

}  // namespace velkor
