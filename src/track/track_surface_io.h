#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/math/vector.h"

namespace velkor {

/// A track's surface grid: one surface id for each cell of the ground, whose texture coordinates count cells.
struct MatrixInfo {
    std::int32_t id = 0;                              ///< version of the grid
    std::int32_t columns = 0;                         ///< across the track
    std::int32_t rows = 0;                            ///< along the track
    std::optional<std::vector<std::uint8_t>> matrix;  ///< row after row

    /// The id in the nearest cell; 0 outside the grid.
    int SurfaceAt(Vector2 uv) const;
    /// A copy with the next version.
    MatrixInfo Clone() const;

    bool operator==(const MatrixInfo&) const = default;
};

/// The bytes of a surface grid are malformed.
struct SurfaceStreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Surface grids as MS-NRBF streams.
namespace TrackSurfaceIO {

/// Nothing when the stream's root is some other object. Throws SurfaceStreamError.
std::optional<MatrixInfo> LoadTrackSurface(std::span<const std::uint8_t> bytes);
/// Nothing when there is no such file, too.
std::optional<MatrixInfo> LoadTrackSurface(const std::filesystem::path& path);

std::vector<std::uint8_t> Serialize(const MatrixInfo& grid);
/// Throws when the file cannot be written.
void SaveTrackSurface(const std::filesystem::path& path, const MatrixInfo& grid);

}  // namespace TrackSurfaceIO
}  // namespace velkor
