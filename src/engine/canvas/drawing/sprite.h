#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/canvas/graphics/ui_mesh.h"

namespace velkor {

struct Image;

/// A picture that the canvas can draw at any size: an icon of the icon font, a painted image or a texture.
class Sprite {
public:
    /// Paints the picture, at about the given size in pixels if it has the choice; it is scaled down to it.
    using Painter = std::function<Image(int width, int height)>;

    static Sprite FromGlyph(uint32_t glyph);
    static Sprite FromPainter(Vector2 size, Painter painter);
    /// What a camera has drawn, or will draw, into a texture.
    static Sprite FromCameraTexture(std::shared_ptr<Texture> texture);

    /// A copy in another colour, or with a border for slicing.
    Sprite Restyled(std::optional<Color> tint, float border) const;

    Vector2 Size() const { return _size; }  ///< canvas units
    float Border() const { return _border; }
    Color Tint() const { return _tint.value_or(Color::White); }
    bool IsGlyph() const { return _glyph.has_value(); }
    bool IsMonochrome() const { return _glyph && !_tint; }

    /// The largest rectangle of its proportions in the middle of a box.
    Rect FitInto(Rect box) const;
    void AddTo(UIMesh& mesh, Rect box, Color color) const;
    /// Gives the mesh the texture that holds the picture at a shown size, and returns its uv rectangle there.
    /// Not for glyphs.
    Rect Bind(UIMesh& mesh, Vector2 shownSize) const;
    /// The picture in a texture of its own, about `longSide` pixels along its longer side, for a material to
    /// show; a camera's texture as it is. Null for a glyph.
    std::shared_ptr<Texture> ToTexture(int longSide) const;

private:
    struct Rendition {
        /// None for a picture in the atlas. Only the meshes that show a picture hold its texture, which so
        /// lasts only while it is shown.
        std::weak_ptr<Texture> texture;
        Rect uv;
        uint32_t atlasGeneration = 0;
    };

    /// Paints the picture into the atlas, or into a texture of its own, which it returns.
    std::shared_ptr<Texture> Render(int longSide, Rendition& rendition) const;
    /// Premultiplied, never empty.
    Image Paint(int longSide) const;

    Vector2 _size;
    float _border = 0.0f;
    std::optional<Color> _tint;
    std::optional<uint32_t> _glyph;
    Painter _painter;
    std::shared_ptr<Texture> _cameraTexture;
    mutable std::map<int, Rendition> _renditions;  ///< by the pixels of the longer side
};

}  // namespace velkor
