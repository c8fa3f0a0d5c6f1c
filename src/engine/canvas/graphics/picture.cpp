/*
 * Builds the quads that show a sprite in a rectangle, in a way chosen by the mode. Except for
 * glyphs, the sprite is bound first, which gives the mesh its texture and tells where the picture
 * lies in it, and the uvs are derived from that. Here y grows upward but the picture is read from
 * its top down, so the vertical is reversed between the two.
 */
#include "engine/canvas/graphics/picture.h"

#include <array>

#include "engine/canvas/drawing/sprites.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

Rect CoverOf(Rect box, Vector2 proportions) {
    // The larger ratio fills the box and lets the other side overflow: a 50 by 50 picture in a 200
    // by 100 box becomes 200 by 200, 50 over at the top and at the bottom.
    const Vector2 size = proportions * std::max(box.width / proportions.x, box.height / proportions.y);
    return Rect::FromMinMax(box.Center() - size * 0.5f, box.Center() + size * 0.5f);
}

}  // namespace

void Picture::SetSprite(std::string_view name) {
    if (_sprite == name) return;
    _sprite = name;
    MarkMeshDirty();
    GetRect().MarkLayoutDirty();
}

float Picture::Measure(UIAxis axis) {
    const Sprite* sprite = Service<Sprites>().Find(_sprite);
    return sprite ? Along(sprite->Size(), axis) : 0.0f;
}

void Picture::BuildMesh(UIMesh& mesh) {
    const Rect box = GetRect().LocalRect();
    const Sprite* sprite = Service<Sprites>().Find(_sprite);
    if (!sprite || box.IsEmpty()) return;
    if (sprite->IsGlyph()) return sprite->AddTo(mesh, sprite->FitInto(box), GetColor());
    switch (_mode) {
        case Mode::Fit: return AddCut(mesh, *sprite, sprite->FitInto(box), sprite->FitInto(box));
        case Mode::Cover: return AddCut(mesh, *sprite, CoverOf(box, sprite->Size()), box);
        case Mode::Stretch: return AddCut(mesh, *sprite, box, box);
        case Mode::Sliced: return AddSliced(mesh, *sprite, box);
        case Mode::Tiled: return AddTiled(mesh, *sprite, box);
    }
}

void Picture::AddCut(UIMesh& mesh, const Sprite& sprite, Rect placed, Rect visible) const {
    const Rect uv = sprite.Bind(mesh, placed.Size());
    mesh.AddBox(visible, _outline, GetColor() * sprite.Tint());
    // The uv follows from where a vertex lies in the whole placed picture, so what falls outside
    // the visible box is cropped, not squeezed: 200 by 200 placed behind 200 by 100 shows the
    // middle half of its height. This rewrites all vertices, so the mesh must start empty.
    for (UIVertex& vertex : mesh.vertices) {
        vertex.uv = uv.PointAt({InverseLerp(placed.x, placed.Max().x, vertex.position.x),
                                InverseLerp(placed.Max().y, placed.y, vertex.position.y)});
    }
}

void Picture::AddSliced(UIMesh& mesh, const Sprite& sprite, Rect box) const {
    const Rect uv = sprite.Bind(mesh, sprite.Size());
    // Limited so that opposite borders just meet in a small box: a border of 20 in a box 30 wide
    // becomes 15, and the middle column has no width. The share below is of the full border, so
    // the corners shrink and are not cropped.
    const Vector2 border = Min(Vector2::One * sprite.Border(), box.Size() * 0.5f);
    const Vector2 share{sprite.Border() / sprite.Size().x, sprite.Border() / sprite.Size().y};
    const std::array<Vector2, 4> places{Vector2::Zero, border, box.Size() - border, box.Size()};
    const std::array<Vector2, 4> texels{Vector2::Zero, share, Vector2::One - share, Vector2::One};
    mesh.Reserve(9 * 4, 9 * 6);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            mesh.AddQuad(Rect::FromMinMax({box.x + places[column].x, box.Max().y - places[row + 1].y},
                                          {box.x + places[column + 1].x, box.Max().y - places[row].y}),
                         GetColor() * sprite.Tint(),
                         Rect::FromMinMax(uv.PointAt({texels[column].x, texels[row].y}),
                                          uv.PointAt({texels[column + 1].x, texels[row + 1].y})));
        }
    }
}

void Picture::AddTiled(UIMesh& mesh, const Sprite& sprite, Rect box) const {
    const Vector2 tile = sprite.Size();
    const Rect uv = sprite.Bind(mesh, tile);
    for (float top = box.Max().y; top > box.y; top -= tile.y) {
        for (float left = box.x; left < box.Max().x; left += tile.x) {
            // Tiles at the right and bottom edges are cut, and their uv with them: with tiles 40
            // wide in a box of 100, the third is 20 wide and takes the left half of the picture.
            const Rect part = box.Intersection({left, top - tile.y, tile.x, tile.y});
            mesh.AddQuad(part, GetColor() * sprite.Tint(),
                         {uv.x, uv.y, uv.width * part.width / tile.x, uv.height * part.height / tile.y});
        }
    }
}

}  // namespace velkor
