/*
 * Paints the 1536 by 192 pixel texture that sign meshes take their pictures from, and gives meshes
 * the faces that show it. PaintSheet puts the sponsors' boards in the upper row and the square
 * signs, chequers and slashes in the lower one. The rectangles in the header state the same layout
 * as fractions, so both must change together. A mesh gets its plain parts first, then BlankOut,
 * and its faces from AddFace last.
 */
#include "art/world/props/signs.h"

#include "art/kit/painter.h"
#include "art/world/props/props.h"
#include "engine/canvas/text/fonts.h"
#include "engine/scene/world.h"

namespace velkor::signs {
namespace {

using namespace props;

constexpr float Tile = 96.0f;  // pixels: the height of every sign

// Centres the line by its summed advances, and its height by that of a capital: at 68 pixels per
// em about y = 48, the baseline is 48 + 24.82, rounded to 73.
void Write(Painter& sheet, std::string_view text, Vector2 center, int pixelsPerEm, Color color) {
    constexpr float CapitalHeight = 0.73f;  // ems
    Fonts& fonts = Service<Fonts>();
    const std::vector<ShapedGlyph> glyphs = fonts.Shape(Typeface::Display, text, false);
    float pen = center.x;
    for (const ShapedGlyph& glyph : glyphs) pen -= glyph.advance * pixelsPerEm / 2;
    const int baseline = RoundToInt(center.y + CapitalHeight * pixelsPerEm / 2);
    for (const ShapedGlyph& glyph : glyphs) {
        const GlyphCoverage coverage = fonts.Rasterize(Typeface::Display, glyph.id, pixelsPerEm);
        Image ink(coverage.width, coverage.height, Pixel::From(color));
        // Coverage replaces the alpha of the colour, so a translucent colour would not make the
        // letters fainter.
        for (std::size_t pixel = 0; pixel < ink.pixels.size(); ++pixel)
            ink.pixels[pixel].a = coverage.pixels[pixel];
        // The pen stays fractional and is rounded for each glyph, so that rounding errors do not
        // add up along the word.
        sheet.Stamp(ink, RoundToInt(pen) + coverage.left, baseline - coverage.top);
        pen += glyph.advance * pixelsPerEm;
    }
}

void PaintSponsors(Painter& sheet) {
    struct Board {
        std::string_view text;
        Color ground, letters, flash;
    };
    const Board boards[SponsorCount] = {{"VELKOR", Ink, Paper, Accent},
                                        {"NITRO", Action, Ink, Paper},
                                        {"GRIP+", Paper, Signal, Ink},
                                        {"TURBO", Color::Hex(0x1468D8), Paper, Color::Hex(0xFFD23F)}};
    for (int index = 0; index < SponsorCount; ++index) {
        const Board& board = boards[index];
        const float left = 4 * Tile * index;
        sheet.Rectangle({left, 0, 4 * Tile, Tile}, board.ground);
        // The two flashes cover 8 to 42 and 342 to 376 of the board's 384 pixels, which leaves 8
        // free at either end.
        for (const float x : {left + 8, left + 4 * Tile - 42}) {
            sheet.Polygon(std::array<Vector2, 4>{{{x + 17, 0}, {x + 34, 0}, {x + 17, Tile}, {x, Tile}}},
                          board.flash);
        }
        Write(sheet, board.text, {left + 2 * Tile - 3, Tile / 2}, 68, board.letters);
    }
}

}  // namespace

TexturePtr PaintSheet() {
    Painter sheet(16 * Tile, 2 * Tile, Color::White);
    PaintSponsors(sheet);

    sheet.Rectangle({0, Tile, Tile, Tile}, Signal);
    std::array<Vector2, 6> chevron{{{16, 10}, {48, 10}, {84, 48}, {48, 86}, {16, 86}, {52, 48}}};
    // The corners are given within one tile and then moved down to the lower row.
    for (Vector2& corner : chevron) corner.y += Tile;
    sheet.Polygon(chevron, Paper);
    Write(sheet, "100", {1.48f * Tile, 1.5f * Tile}, 44, Ink);
    Write(sheet, "50", {2.48f * Tile, 1.5f * Tile}, 56, Ink);
    for (int row = 0; row < 4; ++row) {
        for (int column = row % 2; column < 8; column += 2) {
            sheet.Rectangle({(16 + column) * Tile / 4, (4 + row) * Tile / 4, Tile / 4, Tile / 4}, Ink);
        }
    }
    // The ground runs 8 pixels past its two tiles, because Slashes ends flush with them and
    // filtering would otherwise blend in the white beside it.
    sheet.Rectangle({6 * Tile, Tile, 2 * Tile + 8, Tile}, Ink);
    for (int slash = 0; slash < 4; ++slash) {
        const float x = 6 * Tile + 16 + 40 * slash;
        sheet.Polygon(
            std::array<Vector2, 4>{{{x + 17, Tile}, {x + 39, Tile}, {x + 22, 2 * Tile}, {x, 2 * Tile}}},
            Paper);
    }
    return sheet.Build({Filter::Mipmapped, true});
}

void BlankOut(MeshBuilder& mesh) {
    // This also overwrites the coordinates of faces, so it has to run before AddFace.
    mesh.Retouch([](Vertex& vertex) { vertex.uv = Blank; });
}

void AddFace(MeshBuilder& mesh, Vector3 center, Vector2 size, Rect picture) {
    const auto corner = [&](float across, float up) {
        return center + Vector3{0, up * size.y, across * size.x} * 0.5f;
    };
    mesh.Paint(Color::White, 0.7f)
        .Quad(corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1), picture.Min(), picture.Max());
}

}  // namespace velkor::signs
