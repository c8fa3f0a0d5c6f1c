#include "art/kit/painter.h"

namespace velkor {
namespace {

float DistanceToLine(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    return Distance(point, Lerp(from, to, Dot(point - from, along) / std::max(along.LengthSquared(), 1e-9f)));
}

Rect Around(Vector2 min, Vector2 max, float margin) {
    return Rect::FromMinMax(min - Vector2::One * margin, max + Vector2::One * margin);
}

}  // namespace

Painter::Painter(int width, int height, Color background) : _image(width, height, Pixel::From(background)) {}

void Painter::Cover(int x, int y, Color color) {
    const Color under = _image.At(x, y).ToColor();
    const float alpha = color.a + under.a * (1.0f - color.a);
    // Even where it stays clear a pixel takes the colour, or filtering would darken the shape's edge.
    _image.At(x, y) = Pixel::From(Lerp(under, color, alpha > 0.0f ? color.a / alpha : 1.0f).WithAlpha(alpha));
}

void Painter::Fill(Rect area, Color color, const std::function<float(Vector2)>& distanceTo) {
    const int right = std::min(CeilToInt(area.Max().x) + 1, _image.width);
    const int bottom = std::min(CeilToInt(area.Max().y) + 1, _image.height);
    for (int y = std::max(FloorToInt(area.y) - 1, 0); y < bottom; ++y) {
        for (int x = std::max(FloorToInt(area.x) - 1, 0); x < right; ++x) {
            Cover(x, y, color.WithAlpha(color.a * Clamp01(0.5f - distanceTo({x + 0.5f, y + 0.5f}))));
        }
    }
}

Painter& Painter::Wash(const std::function<Color(Vector2)>& colorAt) {
    for (int y = 0; y < _image.height; ++y) {
        for (int x = 0; x < _image.width; ++x)
            Cover(x, y, colorAt({(x + 0.5f) / _image.width, (y + 0.5f) / _image.height}));
    }
    return *this;
}

Painter& Painter::Rectangle(Rect rectangle, Color color, float cornerRadius) {
    Fill(rectangle, color, [&](Vector2 point) {
        const Vector2 beyond =
            Abs(point - rectangle.Center()) - rectangle.Size() * 0.5f + Vector2::One * cornerRadius;
        return Max(beyond, Vector2::Zero).Length() + std::min(std::max(beyond.x, beyond.y), 0.0f) -
               cornerRadius;
    });
    return *this;
}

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
        Vector2 from = corners.back();
        for (const Vector2 to : corners) {
            nearest = std::min(nearest, DistanceToLine(point, from, to));
            const bool spansRow = (from.y > point.y) != (to.y > point.y);
            if (spansRow && (Cross(to - from, point - from) > 0.0f) == (to.y > from.y)) isInside = !isInside;
            from = to;
        }
        return isInside ? -nearest : nearest;
    });
    return *this;
}

Painter& Painter::Stamp(const Image& image, int left, int top) {
    for (int y = std::max(top, 0); y < std::min(top + image.height, _image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + image.width, _image.width); ++x) {
            Cover(x, y, image.At(x - left, y - top).ToColor());
        }
    }
    return *this;
}

TexturePtr Painter::Build(Sampling sampling) const {
    return std::make_shared<Texture>(_image, sampling);
}

TexturePtr PaintCube(int size, const std::function<Color(Vector3)>& colorAlong) {
    std::array<Image, 6> faces;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        const auto colorAt = [&](Vector2 uv) {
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
