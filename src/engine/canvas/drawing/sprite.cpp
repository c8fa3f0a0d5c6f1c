/*
 * Draws a picture at whatever size it is shown by painting it at a few fixed pixel sizes and
 * choosing among them when a mesh binds it. A binding paints only if the rendition for its size is
 * new or no longer holds. Small renditions go into the shared atlas, larger ones into textures of
 * their own. Glyphs skip this and are added through the atlas, and camera textures are bound as
 * they are.
 */
#include "engine/canvas/drawing/sprite.h"

#include <algorithm>

#include "engine/canvas/drawing/atlas.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float IconSize = 48.0f;  // canvas units
/// Each is at most one and a half times the last, which bilinear filtering reduces without shimmer.
constexpr std::array RenditionSizes{24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
constexpr int LargestInAtlas = 384;  // pixels

/// Premultiplies, and averages the pixels that fall into each new one.
Image Reduced(const Image& source, int width, int height) {
    // Never larger than the source, so a step is at least one source pixel.
    Image result(std::min(width, source.width), std::min(height, source.height));
    const Vector2 step{static_cast<float>(source.width) / result.width,
                       static_cast<float>(source.height) / result.height};
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const Rect area{x * step.x, y * step.y, step.x, step.y};
            Color sum = Color::Clear;
            for (int row = FloorToInt(area.y); row < std::min(CeilToInt(area.Max().y), source.height);
                 ++row) {
                for (int column = FloorToInt(area.x);
                     column < std::min(CeilToInt(area.Max().x), source.width); ++column) {
                    // The part of this source pixel inside the area is its weight. Reducing 5
                    // columns to 2 gives steps of 2.5, so the first new pixel takes columns 0 and
                    // 1 whole and half of column 2, and the sum is divided by 2.5.
                    const Rect shared =
                        area.Intersection({static_cast<float>(column), static_cast<float>(row), 1, 1});
                    const Color color = source.At(column, row).ToColor();
                    sum = sum + color.Shaded(color.a) * (shared.width * shared.height);
                }
            }
            result.At(x, y) = Pixel::From(sum * (1.0f / (step.x * step.y)));
        }
    }
    return result;
}

}  // namespace

Sprite Sprite::FromGlyph(uint32_t glyph) {
    Sprite sprite;
    sprite._size = {IconSize, IconSize};
    sprite._glyph = glyph;
    return sprite;
}

Sprite Sprite::FromPainter(Vector2 size, Painter painter) {
    Sprite sprite;
    // At least one unit each way, because FitInto and Paint divide by the size.
    sprite._size = Max(size, Vector2::One);
    sprite._painter = std::move(painter);
    return sprite;
}

Sprite Sprite::FromCameraTexture(std::shared_ptr<Texture> texture) {
    Sprite sprite;
    sprite._size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite._cameraTexture = std::move(texture);
    return sprite;
}

// The renditions are copied along and stay usable, since the tint is applied to the mesh and not
// painted into the picture.
Sprite Sprite::Restyled(std::optional<Color> tint, float border) const {
    Sprite copy = *this;
    if (tint) copy._tint = tint;
    if (border > 0.0f) copy._border = border;
    return copy;
}

Rect Sprite::FitInto(Rect box) const {
    const Vector2 half = _size * (0.5f * std::min(box.width / _size.x, box.height / _size.y));
    return Rect::FromMinMax(box.Center() - half, box.Center() + half);
}

void Sprite::AddTo(UIMesh& mesh, Rect box, Color color) const {
    if (_glyph)
        return Service<Atlas>().AddGlyph(mesh, Typeface::Icons, *_glyph, box.Min(), box.height,
                                         color * Tint());
    mesh.AddQuad(box, color * Tint(), Bind(mesh, box.Size()));
}

Rect Sprite::Bind(UIMesh& mesh, Vector2 shownSize) const {
    if (_cameraTexture) {
        mesh.texture = _cameraTexture;
        return {0.0f, 1.0f, 1.0f, -1.0f};
    }
    const float pixels = std::max(shownSize.x, shownSize.y) * mesh.pixelsPerUnit;
    // The search stops before the last size, which so serves everything larger: 100 pixels get
    // 128, and 3000 get 2048.
    const int longSide = *std::find_if(RenditionSizes.begin(), RenditionSizes.end() - 1,
                                       [&](int size) { return size >= pixels; });
    Rendition& rendition = _renditions[longSide];
    mesh.texture = rendition.texture.lock();
    // No texture means a picture in the atlas, whose uv holds for one atlas generation, or a
    // rendition that is new or whose own texture has been released.
    if (!mesh.texture && rendition.atlasGeneration != Service<Atlas>().Generation())
        mesh.texture = Render(longSide, rendition);
    return rendition.uv;
}

std::shared_ptr<Texture> Sprite::ToTexture(int longSide) const {
    if (_cameraTexture) return _cameraTexture;
    if (_glyph) return nullptr;
    return std::make_shared<Texture>(Paint(longSide), Sampling{Filter::Linear});
}

Image Sprite::Paint(int longSide) const {
    const Vector2 size = _size * (static_cast<float>(longSide) / std::max(_size.x, _size.y));
    const int width = std::max(1, RoundToInt(size.x));
    const int height = std::max(1, RoundToInt(size.y));
    const Image painted = _painter(width, height);
    // An empty image from the painter becomes a single pixel, so that the atlas or a texture has
    // something to take.
    return painted.pixels.empty() ? Image(1, 1) : Reduced(painted, width, height);
}

std::shared_ptr<Texture> Sprite::Render(int longSide, Rendition& rendition) const {
    const Image image = Paint(longSide);
    if (std::max(image.width, image.height) > LargestInAtlas) {
        auto texture = std::make_shared<Texture>(image);
        rendition = {texture, {0, 0, 1, 1}};
        return texture;
    }
    auto& atlas = Service<Atlas>();
    const Rect uv = atlas.Add(image);
    // The generation is read after adding, so that it belongs to the uv even if adding starts a
    // new one.
    rendition = {{}, uv, atlas.Generation()};
    return nullptr;
}

}  // namespace velkor
