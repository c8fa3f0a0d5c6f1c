/*
 * Checks the stored form of a surface grid and the lookup of a cell by coordinates. A broken
 * stream throws, while a missing file or a stream of another class gives an empty result.
 */
#include "track/track_surface_io.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

using namespace std::string_view_literals;
using TrackSurfaceIO::LoadTrackSurface;
using TrackSurfaceIO::Serialize;

MatrixInfo SmallGrid() {
    return {7, 3, 2, std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}};
}

TEST(TrackSurfaceIOTest, WritesThePublishedFormatAndReadsItBack) {
    // The sv suffix keeps the length of the literal. As a plain C string it would end at its first
    // zero byte.
    constexpr std::string_view Expected =
        "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0"
        "\x0C\2\0\0\0\x42VelkorDrelm, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
        "\5\1\0\0\0\x19TrackSurfaceIO+"
        "MatrixInfo\4\0\0\0\2id\7Columns\4Rows\6Matrix\0\0\0\7\10\10\10\2\2\0\0\0"
        "\7\0\0\0\3\0\0\0\2\0\0\0\x09\3\0\0\0"
        "\x0F\3\0\0\0\6\0\0\0\2\1\2\3\4\5\6\x0B"sv;
    const auto bytes = Serialize(SmallGrid());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Expected);
    EXPECT_EQ(LoadTrackSurface(bytes), SmallGrid());
    // A grid without any cells has to survive the round trip too.
    EXPECT_EQ(LoadTrackSurface(Serialize({1, 2, 3})), (MatrixInfo{1, 2, 3}));

    // The process id keeps test runs that share a temporary directory out of each other's file.
    const std::filesystem::path path = testing::TempDir() + "velkor-surface-grid-" + std::to_string(getpid());
    TrackSurfaceIO::SaveTrackSurface(path, SmallGrid().Clone());
    EXPECT_EQ(LoadTrackSurface(path), (MatrixInfo{8, 3, 2, SmallGrid().matrix}));
    std::filesystem::remove(path);
    EXPECT_FALSE(LoadTrackSurface(path));
}

TEST(TrackSurfaceIOTest, TellsAnotherClassFromABrokenStream) {
    const auto bytes = Serialize(SmallGrid());
    // Every proper prefix is tried, from no bytes at all to all but the last one.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(LoadTrackSurface(std::span(bytes).first(size)), SurfaceStreamError) << size;
    }

    auto huge = bytes;
    huge[huge.size() - 9] = 0x7F;
    EXPECT_THROW(LoadTrackSurface(huge), SurfaceStreamError);

    auto other = bytes;
    *std::ranges::find(other, '+') = '-';
    EXPECT_FALSE(LoadTrackSurface(other));
}

TEST(TrackSurfaceIOTest, ACellOutsideTheGridIsTarmac) {
    // 1.5 rounds to column 2 and 0.6 to row 1, which is cell 2 + 3 * 1 = 5, the last one, with the
    // value 6.
    EXPECT_EQ(SmallGrid().SurfaceAt({1.5f, 0.6f}), 6);
    for (const Vector2 uv : {Vector2{2.6f, 0}, {-0.6f, 1}, {0, 1.6f}, {std::nanf(""), 0}, {0, 1e20f}}) {
        EXPECT_EQ(SmallGrid().SurfaceAt(uv), 0);
    }
    // The header claims 81 cells but only six exist, so cell 8 + 9 * 8 = 80 must not be read.
    EXPECT_EQ((MatrixInfo{0, 9, 9, SmallGrid().matrix}.SurfaceAt({8, 8})), 0);
}

TEST(TrackSurfaceIOTest, AWheelReadsTheNearestCellAndTheEvenOneOnABorder) {
    MatrixInfo grid{.columns = 4, .rows = 4};
    auto& cells = grid.matrix.emplace();
    // Values start at 1, so that 0 can only mean a place outside the grid.
    for (int cell = 0; cell < 16; ++cell) cells.push_back(static_cast<std::uint8_t>(cell + 1));
    const auto cellOf = [](int column, int row) { return column + 4 * row + 1; };
    // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. The values a hair away
    // from a half must still go to their own side.
    const std::tuple<float, int> coordinates[] = {
        {0.5f, 0},  {1.5f, 2},       {2.5f, 2},       {0.49999997f, 0}, {1.4999999f, 1},
        {-0.5f, 0}, {3.4999998f, 3}, {2.5000002f, 3}, {1.0000001f, 1},  {0.0f, 0},
    };
    for (const auto& [coordinate, cell] : coordinates) {
        EXPECT_EQ(grid.SurfaceAt({coordinate, 1.0f}), cellOf(cell, 1)) << coordinate;
        EXPECT_EQ(grid.SurfaceAt({2.0f, coordinate}), cellOf(2, cell)) << coordinate;
    }
    EXPECT_EQ(grid.SurfaceAt({-0.50000006f, 1.0f}), 0) << "beyond the first column";
    EXPECT_EQ(grid.SurfaceAt({3.5f, 1.0f}), 0) << "the border beyond the last column rounds out of the grid";
}

}  // namespace
}  // namespace velkor
