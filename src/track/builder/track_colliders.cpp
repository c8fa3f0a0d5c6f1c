#include "track/builder/track_colliders.h"

#include "engine/physics/collision_mesh.h"
#include "track/bezier/bezier_strip.h"
#include "track/track_surface_io.h"

namespace velkor {
namespace {

constexpr int GroundSubdivisions = 4;
constexpr float GroundApron = 1.0f;  // m beyond each wall, for the wheels of a car that has run into it

// Far higher than the barrier that the player sees, so that no jump clears it.
constexpr float WallHeight = 8.0f;  // m
constexpr float WallDepth = 2.0f;   // m below the ground

/// Cells across the track. They are a metre wide; an even count puts their borders on whole metres, where the
/// road's edges are.
int GridWidth(const BuiltTrack& track) {
    float widest = 0.0f;
    for (const TrackSample& sample : track.samples) {
        for (const Roadside& side : sample.sides) widest = std::max(widest, side.wallOffset);
    }
    return 2 * (CeilToInt(widest + GroundApron) + 1);
}

float MiddleColumn(const MatrixInfo& grid) {
    return (grid.columns - 1) * 0.5f;
}

/// Cells along the track, a row to each sample. The first sample has two rows: the first, and one more that
/// ends the closing strip.
int GridLength(const BuiltTrack& track) {
    return static_cast<int>(track.samples.size()) + 1;
}

MatrixInfo BuildSurfaceGrid(const BuiltTrack& track) {
    MatrixInfo grid{.columns = GridWidth(track), .rows = GridLength(track)};
    auto& cells = grid.matrix.emplace();
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            cells.push_back(
                static_cast<std::uint8_t>(track.Sample(row).SurfaceAt(column - MiddleColumn(grid))));
        }
    }
    return grid;
}

CollisionMesh BuildGround(const BuiltTrack& track, const MatrixInfo& grid) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    for (int row = 0; row < grid.rows; ++row) {
        const TrackSample& sample = track.Sample(row);
        const float left = -sample.Side(TrackSide::Left).wallOffset - GroundApron;
        const float right = sample.Side(TrackSide::Right).wallOffset + GroundApron;
        for (int column = 0; column <= GroundSubdivisions; ++column) {
            const float lateral = Lerp(left, right, static_cast<float>(column) / GroundSubdivisions);
            positions.push_back(sample.PointAt(lateral));
            uvs.push_back({MiddleColumn(grid) + lateral, static_cast<float>(row)});
        }
    }
    return {positions, *GenerateTriangles(GroundSubdivisions, std::ssize(positions), false), uvs};
}

CollisionMesh BuildWall(const BuiltTrack& track, TrackSide side) {
    std::vector<Vector3> positions;
    for (const TrackSample& sample : track.samples) {
        const Vector3 top = sample.WallFoot(side) + Vector3::Up * WallHeight;
        const Vector3 bottom = sample.WallFoot(side) + Vector3::Down * WallDepth;
        // In this order the wall faces the road.
        positions.push_back(side == TrackSide::Left ? top : bottom);
        positions.push_back(side == TrackSide::Left ? bottom : top);
    }
    return {positions, *GenerateTriangles(1, std::ssize(positions), true)};
}

}  // namespace

void BuildColliders(BuiltTrack& track) {
    track.surfaceGrid = std::make_shared<const MatrixInfo>(BuildSurfaceGrid(track));
    track.ground = std::make_shared<const CollisionMesh>(BuildGround(track, *track.surfaceGrid));
    track.bounds = track.ground->GetBounds();
    for (const TrackSide side : BothSides) {
        track.walls[static_cast<int>(side)] = std::make_shared<const CollisionMesh>(BuildWall(track, side));
    }
}

}  // namespace velkor
