// Reads any bytes as a track's surface grid. The read either fails cleanly, or gives a grid that can be
// looked up anywhere and that survives being written and read again.

#include <cstdlib>

#include "track/track_surface_io.h"

namespace velkor {
namespace {

void Check(std::span<const std::uint8_t> bytes) {
    std::optional<MatrixInfo> grid;
    try {
        grid = TrackSurfaceIO::LoadTrackSurface(bytes);
    } catch (const SurfaceStreamError&) {
        return;
    }
    if (!grid) return;
    const Vector2 size{static_cast<float>(grid->columns), static_cast<float>(grid->rows)};
    for (const Vector2 uv : {Vector2::Zero, size / 2.0f, size - Vector2::One, size, -size})
        grid->SurfaceAt(uv);
    if (TrackSurfaceIO::LoadTrackSurface(TrackSurfaceIO::Serialize(*grid)) != grid) std::abort();
}

/// A valid stream with the (offset, value) pairs of `edits` written into it: random bytes never get past the
/// names in the stream's head.
std::vector<std::uint8_t> EditedSample(std::span<const std::uint8_t> edits) {
    auto bytes =
        TrackSurfaceIO::Serialize({.id = 1, .columns = 2, .rows = 3, .matrix = {{0, 1, 2, 2, 1, 0}}});
    for (size_t at = 0; at + 1 < edits.size(); at += 2) bytes[edits[at] % bytes.size()] = edits[at + 1];
    return bytes;
}

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    velkor::Check({data, size});
    velkor::Check(velkor::EditedSample({data, size}));
    return 0;
}
