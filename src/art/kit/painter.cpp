/*
 * Rasterises shapes into an image by measuring each pixel centre's signed distance to the shape's
 * edge and turning it into coverage. The shape methods hand a distance function to one shared
 * fill, which blends through the same per-pixel step that washes and stamps use. Coordinates are
 * those of the whole picture, even when the painter holds only some of its rows. That lets a tall
 * picture be split among threads and its bands joined afterwards. Cube maps are washed one face at
 * a time.
 */
#include "art/kit/painter.h"

#include <algorithm>
#include <future>
#include <stdexcept>
#include <thread>

namespace velkor {
namespace {

float DistanceToLine(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    // The floor on the squared length avoids dividing by zero when both ends coincide; the share
    // is then 0 and the distance is measured from that one point.
    return Distance(point, Lerp(from, to, Dot(point - from, along) / std::max(along.LengthSquared(), 1e-9f)));
}

// Below this many rows a picture is not worth a thread.
constexpr int FewestRowsInABand = 64;
constexpr unsigned MostBands = 8;

Rect Around(Vector2 min, Vector2 max, float margin) {
    return Rect::FromMinMax(min - Vector2::One * margin, max + Vector2::One * margin);
}

}  // namespace

Painter::Painter(int width, int height, Color background) : Painter(width, height, 0, height, background) {}

// The row count is cut to what is left below `top` and never falls under 0, so a band starting
// past the bottom is empty.
Painter::Painter(int width, int height, int top, int rows, Color background)
    : _image(width, std::max(0, std::min(rows, height - top)), Pixel::From(background)),
      _height(height),
      _top(top) {}

// Blends a colour that is not premultiplied over the pixel. Half-opaque over half-opaque gives an
// alpha of 0.75, and the new colour's share is 0.5 / 0.75, two thirds.
void Painter::Cover(int x, int y, Color color) {
    Pixel& pixel = At(x, y);
    const Color under = pixel.ToColor();
    const float alpha = color.a + under.a * (1.0f - color.a);
    // Even where it stays clear a pixel takes the colour, or filtering would darken the shape's edge.
    pixel = Pixel::From(Lerp(under, color, alpha > 0.0f ? color.a / alpha : 1.0f).WithAlpha(alpha));
}

// Coverage is 0.5 minus the distance at the pixel's centre: half on the edge, full from half a
// pixel inside, none from half a pixel outside. The area is widened by a pixel to hold that
// fringe, then clipped to the rows and columns this painter has.
template <class DistanceTo>
void Painter::Fill(Rect area, Color color, const DistanceTo& distanceTo) {
    const int right = std::min(CeilToInt(area.Max().x) + 1, _image.width);
    const int bottom = std::min(CeilToInt(area.Max().y) + 1, _top + _image.height);
    for (int y = std::max(FloorToInt(area.y) - 1, _top); y < bottom; ++y) {
        for (int x = std::max(FloorToInt(area.x) - 1, 0); x < right; ++x) {
            const float alpha = color.a * Clamp01(0.5f - distanceTo(Vector2{x + 0.5f, y + 0.5f}));
            // Nothing over something leaves it as it was; only a clear pixel takes the colour.
            if (alpha <= 0.0f && At(x, y).a > 0) continue;
            Cover(x, y, color.WithAlpha(alpha));
        }
    }
}

// Divides by the whole picture's height rather than the band's, so a row gets the same v whichever
// band it is painted in.
Painter& Painter::Wash(const std::function<Color(Vector2)>& colorAt) {
    for (int y = _top; y < _top + _image.height; ++y) {
        for (int x = 0; x < _image.width; ++x)
            Cover(x, y, colorAt({(x + 0.5f) / _image.width, (y + 0.5f) / _height}));
    }
    return *this;
}

Painter& Painter::Rectangle(Rect rectangle, Color color, float cornerRadius) {
    Fill(rectangle, color, [&](Vector2 point) {
        // Measures from an inner box shrunk by the corner radius. Outside it, the length of the
        // positive parts rounds the corners; inside, the larger negative part gives the depth.
        // Subtracting the radius moves the edge back out to the full size.
        const Vector2 beyond =
            Abs(point - rectangle.Center()) - rectangle.Size() * 0.5f + Vector2::One * cornerRadius;
        return Max(beyond, Vector2::Zero).Length() + std::min(std::max(beyond.x, beyond.y), 0.0f) -
               cornerRadius;
    });
    return *this;
}

// Dividing by the softness stretches the one-pixel fade, so it must not be 0. With radius 10 and
// softness 4 the disc is solid up to 8 pixels from the centre and gone at 12.
Painter& Painter::Disc(Vector2 center, float radius, Color color, float softness) {
    Fill(Around(center, center, radius + softness), color,
         [&](Vector2 point) { return (Distance(point, center) - radius) / softness; });
    return *this;
}

Painter& Painter::Line(Vector2 from, Vector2 to, float thickness, Color color) {
    Fill(Around(Min(from, to), Max(from, to), thickness), color,
         [&](Vector2 point) { return DistanceToLine(point, from, to) - thickness * 0.5f; });
    return *this;
}

Painter& Painter::Polygon(std::span<const Vector2> corners, Color color) {
    if (corners.empty()) return *this;
    Vector2 min = corners.front(), max = corners.front();
    for (const Vector2 corner : corners) {
        min = Min(min, corner);
        max = Max(max, corner);
    }
    Fill(Rect::FromMinMax(min, max), color, [&](Vector2 point) {
        float nearest = Infinity;
        bool isInside = false;
        // Starting from the last corner closes the outline.
        Vector2 from = corners.back();
        for (const Vector2 to : corners) {
            nearest = std::min(nearest, DistanceToLine(point, from, to));
            // Counts the edges crossed on one side of the point; an odd number means inside.
            // Taking one end as strictly below and the other not makes a corner shared by two
            // edges count once, and leaves out level edges.
            const bool spansRow = (from.y > point.y) != (to.y > point.y);
            if (spansRow && (Cross(to - from, point - from) > 0.0f) == (to.y > from.y)) isInside = !isInside;
            from = to;
        }
        return isInside ? -nearest : nearest;
    });
    return *this;
}

Painter& Painter::Stamp(const Image& image, int left, int top) {
    for (int y = std::max(top, _top); y < std::min(top + image.height, _top + _image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + image.width, _image.width); ++x) {
            Cover(x, y, image.At(x - left, y - top).ToColor());
        }
    }
    return *this;
}

TexturePtr Painter::Build(Sampling sampling) const {
    return std::make_shared<Texture>(_image, sampling);
}

Image PaintInBands(int width, int height, const std::function<Image(int top, int rows)>& paintBand) {
    // `hardware_concurrency` may return 0 when the count is unknown, hence the lower bound of 1.
    const int most = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, MostBands));
    const int bands = std::clamp(height / FewestRowsInABand, 1, most);
    // Rounded up so that the bands cover every row. A height of 200 with enough cores gives 3
    // bands of 67, 67 and 66 rows.
    const int rows = (height + bands - 1) / bands;
    std::vector<std::future<Image>> others;
    for (int top = rows; top < height; top += rows)
        others.push_back(std::async(std::launch::async, paintBand, top, std::min(rows, height - top)));
    // The first band is painted on the calling thread while the others run.
    Image image = paintBand(0, std::min(rows, height));
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    // The futures were queued from top to bottom, so appending in this order puts the rows in
    // place. `get` waits for its band and rethrows what it threw.
    for (std::future<Image>& band : others) {
        const Image painted = band.get();
        image.pixels.insert(image.pixels.end(), painted.pixels.begin(), painted.pixels.end());
    }
    if (image.width != width || image.pixels.size() != static_cast<std::size_t>(width) * height)
        throw std::logic_error("a band of a picture was painted to another size");
    image.height = height;
    return image;
}

TexturePtr PaintCube(int size, const std::function<Color(Vector3)>& colorAlong) {
    std::array<Image, 6> faces;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        const auto colorAt = [&](Vector2 uv) {
            // Maps the face to -1 to 1, with the faces in the order +x, -x, +y, -y, +z, -z. The
            // middle of the first has s = t = 0 and looks along (1, 0, 0).
            const auto [s, t] = uv * 2.0f - Vector2::One;
            const Vector3 directions[] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t},
                                          {s, -1, -t}, {s, -t, 1},  {-s, -t, -1}};
            return colorAlong(directions[face].Normalized());
        };
        faces[face] = Painter(size, size).Wash(colorAt).GetImage();
    }
    return std::make_shared<Texture>(faces);
}

}  // namespace velkor
