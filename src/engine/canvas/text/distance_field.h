#pragma once

#include "engine/canvas/text/fonts.h"
#include "engine/render/assets/image.h"

namespace velkor {

/// Each texel's distance from the glyph's edge, in all four channels: 0 at `spread` texels outside, a half on
/// the edge and 1 as far inside. The picture is larger than the glyph by `spread` on every side.
Image MakeDistanceField(const GlyphCoverage& coverage, int spread);

}  // namespace velkor
