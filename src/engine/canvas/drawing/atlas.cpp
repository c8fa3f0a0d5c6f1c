/*
 * Packs pictures and glyph distance fields into one texture, in horizontal shelves stacked below
 * the white rows. AddGlyph looks a glyph up by face, index and stored size, and on a miss
 * rasterizes it and places it through Add and FindShelf. When no shelf can be added, everything is
 * forgotten and the generation moves on, so whoever keeps uv rectangles must compare generations
 * and ask again.
 */
#include "engine/canvas/drawing/atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/canvas/text/distance_field.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// The top rows begin with plain white, which untextured shapes read.
constexpr int WhiteRows = 2;
/// Shelf heights are rounded up to this, so that similar glyphs share one.
constexpr int ShelfStep = 16;
/// Texels that a glyph's field reaches beyond its edge.
constexpr int FieldSpread = 4;

/// A glyph is stored at the first of these sizes that is no smaller than it appears.
constexpr std::array GlyphSizes{32, 64, 128, 256};

void WriteRow(std::span<std::byte> rows, int row, int left, std::span<const Pixel> pixels) {
    std::memcpy(&rows[(static_cast<size_t>(row) * Atlas::Side + left) * sizeof(Pixel)], pixels.data(),
                pixels.size_bytes());
}

}  // namespace

void Atlas::Reset() {
    // The texels stay as they are and are overwritten as new shelves fill. The white rows lie
    // outside the shelves, so they survive.
    _shelves.clear();
    _glyphs.clear();
    ++_generation;
}

const std::shared_ptr<Texture>& Atlas::GetTexture() {
    if (!_texture) {
        _texture = std::make_shared<Texture>(TextureShape{Side, Side});
        std::ranges::fill(_texture->EditRows(0, WhiteRows), std::byte{0xFF});
    }
    return _texture;
}

Atlas::Shelf& Atlas::FindShelf(int width, int height) {
    // A height of 34 becomes 48, while 32 stays 32.
    height = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.height == height && shelf.used + width <= Side) return shelf;
    }
    const auto nextTop = [this] {
        return _shelves.empty() ? WhiteRows : _shelves.back().top + _shelves.back().height;
    };
    // The shelf's top is worked out again after a reset, when it is back at the first row after
    // the white ones. The reference returned holds only until another shelf is added.
    if (nextTop() + height > Side) Reset();
    return _shelves.emplace_back(Shelf{nextTop(), height});
}

Rect Atlas::Add(const Image& image) {
    // The edge texels are repeated all round, so that filtering never reaches a neighbour.
    Shelf& shelf = FindShelf(image.width + 2, image.height + 2);
    const int left = std::exchange(shelf.used, shelf.used + image.width + 2);
    const auto rows = GetTexture()->EditRows(shelf.top, image.height + 2);
    for (int row = 0; row < image.height + 2; ++row) {
        // The clamp makes the first and last rows of the border repeat the picture's own. A
        // picture of 30 by 30 takes 32 by 32 texels, and the uv rectangle returned leaves the
        // border out.
        const std::span pixels(&image.At(0, std::clamp(row - 1, 0, image.height - 1)), image.width);
        WriteRow(rows, row, left, pixels.first(1));
        WriteRow(rows, row, left + 1, pixels);
        WriteRow(rows, row, left + 1 + image.width, pixels.last(1));
    }
    constexpr float Texel = 1.0f / Side;
    return {(left + 1) * Texel, (shelf.top + 1) * Texel, image.width * Texel, image.height * Texel};
}

Atlas::Glyph Atlas::MakeGlyph(Typeface typeface, uint32_t glyph, int pixelsPerEm) {
    const GlyphCoverage coverage = Service<Fonts>().Rasterize(typeface, glyph, pixelsPerEm);
    // A glyph without pixels, such as a space, gets an empty box. It is cached like the others, so
    // it is not rasterized again, and AddGlyph draws nothing for it.
    if (coverage.pixels.empty()) return {};
    const Image field = MakeDistanceField(coverage, FieldSpread);
    const float em = 1.0f / static_cast<float>(pixelsPerEm);
    // The box is widened by the spread and measured upwards from the pen: with left 4, top 45 and
    // a field 58 high, it starts at x = 0 and y = 45 + 4 - 58 = -9 pixels, then is divided by the
    // em.
    return {{(coverage.left - FieldSpread) * em, (coverage.top + FieldSpread - field.height) * em,
             field.width * em, field.height * em},
            Add(field)};
}

void Atlas::AddGlyph(UIMesh& mesh, Typeface typeface, uint32_t glyph, Vector2 pen, float size, Color color) {
    // At size 20 and 2 pixels a unit a glyph appears 40 pixels to the em and is stored at 64. The
    // search stops before the last size, so anything larger falls back to 256.
    const int pixelsPerEm = *std::find_if(GlyphSizes.begin(), GlyphSizes.end() - 1,
                                          [&](int stored) { return stored >= size * mesh.pixelsPerUnit; });
    // The face has the low 8 bits, the stored size the bits from 8 up and the glyph the upper 32,
    // so the three do not overlap.
    const uint64_t key =
        uint64_t{glyph} << 32 | static_cast<uint64_t>(pixelsPerEm) << 8 | static_cast<uint64_t>(typeface);
    auto found = _glyphs.find(key);
    // MakeGlyph is done before the map is touched, so if it resets the atlas, the new glyph goes
    // into the emptied map and is kept.
    if (found == _glyphs.end()) found = _glyphs.emplace(key, MakeGlyph(typeface, glyph, pixelsPerEm)).first;

    const auto& [box, uv] = found->second;
    if (box.IsEmpty()) return;
    // The last argument is the width of the field's ramp in units: size 20 stored at 64 gives 2 *
    // 4 * 20 / 64 = 2.5.
    mesh.AddQuad(Rect::FromMinMax(pen + box.Min() * size, pen + box.Max() * size), color, uv,
                 2.0f * FieldSpread * size / static_cast<float>(pixelsPerEm));
}

}  // namespace velkor
