#pragma once

#include <functional>
#include <span>

#include "engine/math/rect.h"
#include "engine/render/assets/texture.h"

namespace velkor {

/// Paints an image with smooth-edged shapes, each blended over the last. Places and lengths are in pixels
/// from the top left.
class Painter {
public:
    Painter(int width, int height, Color background = Color::Clear);
    /// Paints only the rows from `top` on, `rows` of them, of a picture of `width` × `height`, each pixel as
    /// the whole picture would have it; places stay the whole picture's. The image holds those rows alone.
    Painter(int width, int height, int top, int rows, Color background = Color::Clear);

    /// Paints every pixel with what the function gives for its place, from (0, 0) to (1, 1).
    Painter& Wash(const std::function<Color(Vector2 uv)>& colorAt);
    Painter& Rectangle(Rect rectangle, Color color, float cornerRadius = 0.0f);
    /// The edge fades over `softness` pixels.
    Painter& Disc(Vector2 center, float radius, Color color, float softness = 1.0f);
    Painter& Line(Vector2 from, Vector2 to, float thickness, Color color);
    /// Any outline that does not cross itself.
    Painter& Polygon(std::span<const Vector2> corners, Color color);
    Painter& Stamp(const Image& image, int left, int top);

    const Image& GetImage() const { return _image; }
    TexturePtr Build(Sampling sampling = {Filter::Mipmapped}) const;

private:
    /// `distanceTo` (a function of a place) is negative inside the shape.
    template <class DistanceTo>
    void Fill(Rect area, Color color, const DistanceTo& distanceTo);
    void Cover(int x, int y, Color color);

    Pixel& At(int x, int y) { return _image.At(x, y - _top); }

    Image _image;
    int _height;  ///< of the whole picture
    int _top = 0;
};

/// A picture painted in bands of rows side by side, each by `paintBand` on a thread of its own, which must
/// paint the rows from `top` on alike whichever thread it runs on, touching nothing shared.
Image PaintInBands(int width, int height, const std::function<Image(int top, int rows)>& paintBand);

/// A cube map of what the function gives for each unit direction.
TexturePtr PaintCube(int size, const std::function<Color(Vector3 direction)>& colorAlong);

}  // namespace velkor
