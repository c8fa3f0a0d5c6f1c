#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/canvas/graphics/ui_mesh.h"
#include "engine/canvas/text/fonts.h"

namespace velkor {

struct Image;

/// The one texture that glyphs and small pictures share, so that a whole screen is one draw call.
/// It is filled on demand and starts afresh when full. A world service.
class Atlas {
public:
    static constexpr int Side = 2048;  ///< texels

    /// Moves on when the places given out so far no longer hold.
    uint32_t Generation() const { return _generation; }
    void Reset();
    const std::shared_ptr<Texture>& GetTexture();

    /// Copies in a premultiplied picture and gives its uv rectangle.
    Rect Add(const Image& image);
    /// Adds the quad of a glyph that stands at `pen` and has `size` units to the em.
    void AddGlyph(UIMesh& mesh, Typeface typeface, uint32_t glyph, Vector2 pen, float size, Color color);

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };
    struct Glyph {
        Rect box;  ///< ems from the pen
        Rect uv;
    };

    Shelf& FindShelf(int width, int height);
    Glyph MakeGlyph(Typeface typeface, uint32_t glyph, int pixelsPerEm);

    std::shared_ptr<Texture> _texture;
    std::vector<Shelf> _shelves;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    uint32_t _generation = 1;
};

}  // namespace velkor
