/*
 * Opens font files on first use, shapes text into positioned glyphs and renders single glyphs to
 * coverage. Each face is loaded twice from the same file, by FreeType for outlines and by HarfBuzz
 * for shaping, so a glyph id from Shape can be passed to Rasterize. One buffer and one result list
 * are reused by all shaping, which makes these methods unfit for concurrent calls on one object.
 */
#include "engine/canvas/text/fonts.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H

namespace velkor {
namespace {

// Open indexes this by the value of Typeface, so the order must follow that enum.
constexpr std::array FontFiles{
    "/usr/share/fonts/opentype/inter/Inter-Medium.otf",
    "/usr/share/fonts/opentype/inter/Inter-ExtraBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-BlackItalic.otf",
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
};

/// Kerning would make a running number's width depend on its digits too.
constexpr std::array<hb_feature_t, 2> EqualDigits{{
    {HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

// Makes a C library's release function part of the type, so the handle needs no stored function
// pointer.
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

}  // namespace

struct Fonts::Libraries {
    Handle<FT_LibraryRec_, FT_Done_FreeType> rasterizer;
    Handle<hb_buffer_t, hb_buffer_destroy> buffer;
};

// Must be released before the FreeType library, which destroys the faces that it still has open.
struct Fonts::Face {
    Handle<FT_FaceRec_, FT_Done_Face> outlines;
    Handle<hb_font_t, hb_font_destroy> shaper;
    float emsPerUnit = 0.0f;
};

Fonts::Fonts() : _libraries(std::make_unique<Libraries>()) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("Cannot start FreeType");
    _libraries->rasterizer.reset(library);
    _libraries->buffer.reset(hb_buffer_create());
}

// Defined here because destroying the owned Libraries and Face needs their complete types.
Fonts::~Fonts() = default;

Fonts::Face& Fonts::Open(Typeface typeface) {
    auto& face = _faces[static_cast<size_t>(typeface)];
    // The slot is filled only after FreeType has opened the file, so a failure that throws leaves
    // it empty and the next call tries again.
    if (face) return *face;

    const char* path = FontFiles[static_cast<size_t>(typeface)];
    FT_Face outlines = nullptr;
    if (FT_New_Face(_libraries->rasterizer.get(), path, 0, &outlines) != 0) {
        throw std::runtime_error(fmt::format("Cannot open the font {}", path));
    }
    // HarfBuzz counts references: the font keeps its face and the face its data, so these two
    // handles may go at the end of the call.
    const Handle<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(path));
    const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(file.get(), 0));
    face = std::make_unique<Face>();
    face->outlines.reset(outlines);
    face->shaper.reset(hb_font_create(tables.get()));
    // Without a scale of its own, a HarfBuzz font reports positions in font units. At 2048 units
    // to the em, an advance of 1024 becomes 0.5.
    face->emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(tables.get()));
    return *face;
}

// The result is overwritten by the next call, including one made through FindIcon, so callers must
// copy what they keep.
const std::vector<ShapedGlyph>& Fonts::Shape(Typeface typeface, std::string_view text, bool equalDigits) {
    const Face& face = Open(typeface);
    hb_buffer_t* buffer = _libraries->buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
    // Clearing the buffer also dropped its script, direction and language, which shaping needs.
    hb_buffer_guess_segment_properties(buffer);
    // A feature count of 0 leaves the font's usual digits and kerning.
    hb_shape(face.shaper.get(), buffer, EqualDigits.data(), equalDigits ? EqualDigits.size() : 0);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) * face.emsPerUnit; };
    _shaped.clear();
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph id instead of a character, and `cluster` is a
        // byte offset into the text.
        _shaped.push_back({glyphs[i].codepoint,
                           glyphs[i].cluster,
                           ems(positions[i].x_advance),
                           {ems(positions[i].x_offset), ems(positions[i].y_offset)}});
    }
    return _shaped;
}

std::optional<uint32_t> Fonts::FindIcon(std::string_view name) {
    // The icon font has a ligature for each icon's name.
    const auto& glyphs = Shape(Typeface::Icons, name, false);
    // An unknown name stays several glyphs, and id 0 is the font's missing glyph. A single
    // character would give one glyph without any ligature, so it is refused.
    if (name.size() < 2 || glyphs.size() != 1 || glyphs.front().id == 0) return std::nullopt;
    return glyphs.front().id;
}

GlyphCoverage Fonts::Rasterize(Typeface typeface, uint32_t glyph, int pixelsPerEm) {
    FT_Face face = Open(typeface).outlines.get();
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm));
    // Hinting would bend the outline to this size's pixel grid. A glyph that cannot be loaded
    // gives empty coverage.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphCoverage coverage{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                           face->glyph->bitmap_left, face->glyph->bitmap_top};
    coverage.pixels.reserve(size_t{bitmap.width} * bitmap.rows);
    for (int row = 0; row < coverage.height; ++row) {
        // Rows in the bitmap may be padded, so they are stepped by pitch and packed to the width,
        // as MakeDistanceField reads them. The copy is needed because the next load reuses the
        // slot.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, bitmap.width, std::back_inserter(coverage.pixels));
    }
    return coverage;
}

}  // namespace velkor
