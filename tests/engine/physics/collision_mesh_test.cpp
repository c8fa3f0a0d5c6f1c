#include "engine/physics/collision_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics.h"

namespace velkor {
namespace {

constexpr float Quad = 2.0f;          // m
constexpr int QuadsAcross = 12;       // on each axis
constexpr float SpringLength = 0.4f;  // m, as a wheel's ray

/// Flat for x < 8, so that rays on its edges meet two triangles at the same distance, and hilly beyond.
float GroundHeight(float x, float z) {
    return x < 8.0f ? 0.0f : 0.1f * std::sin(x) + 0.05f * std::cos(1.3f * z);
}

/// Ground of 24 m by 24 m from the origin, a ledge 0.5 m above it over x 2 to 4 and z 2 to 4, and a roof 3 m
/// above it over x 4 to 6 and z 8 to 10. The triangles are listed in no order of place, so that a triangle's
/// neighbours come in another order than the search's.
CollisionMesh Ground() {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    for (int row = 0; row <= QuadsAcross; ++row) {
        for (int column = 0; column <= QuadsAcross; ++column) {
            const float x = Quad * column, z = Quad * row;
            positions.push_back({x, GroundHeight(x, z), z});
            uvs.push_back({x, z});
        }
    }
    std::vector<std::array<int, 3>> triangles;
    const auto corner = [](int column, int row) { return row * (QuadsAcross + 1) + column; };
    for (int row = 0; row < QuadsAcross; ++row) {
        for (int column = 0; column < QuadsAcross; ++column) {
            const int a = corner(column, row), b = corner(column, row + 1), c = corner(column + 1, row + 1),
                      d = corner(column + 1, row);
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
        }
    }
    const int ledge = std::ssize(positions);
    for (const Vector2 xz : {Vector2{2, 2}, Vector2{2, 4}, Vector2{4, 4}, Vector2{4, 2}}) {
        positions.push_back({xz.x, 0.5f, xz.y});
        uvs.push_back(xz);
    }
    triangles.push_back({ledge, ledge + 1, ledge + 2});
    triangles.push_back({ledge, ledge + 2, ledge + 3});
    const int roof = std::ssize(positions);
    for (const Vector2 xz : {Vector2{4, 8}, Vector2{4, 10}, Vector2{6, 10}, Vector2{6, 8}}) {
        positions.push_back({xz.x, 3.0f, xz.y});
        uvs.push_back(xz);
    }
    triangles.push_back({roof, roof + 1, roof + 2});
    triangles.push_back({roof, roof + 2, roof + 3});

    std::vector<int> indices;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const auto& triangle = triangles[(i * 97) % triangles.size()];  // 97 shares no factor with 292
        indices.insert(indices.end(), triangle.begin(), triangle.end());
    }
    return {positions, indices, uvs};
}

Ray Down(Vector2 xz, float height = SpringLength - 0.1f) {
    return {{xz.x, GroundHeight(xz.x, xz.y) + height, xz.y}, Vector3::Down};
}

testing::AssertionResult SameHit(const std::optional<CastHit>& cached, const std::optional<CastHit>& full) {
    if (!cached || !full) {
        if (cached.has_value() == full.has_value()) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << (cached ? "only the cached cast hit" : "only the full search hit");
    }
    if (cached->triangle == full->triangle && cached->distance == full->distance &&
        cached->normal == full->normal && cached->point == full->point && cached->uv == full->uv)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "triangle " << cached->triangle << " at " << cached->distance
           << " m, where the full search hits " << full->triangle << " at " << full->distance << " m";
}

struct Cast {
    const char* name;
    Vector2 from;  ///< where the ray hit last
    Ray ray;
};

TEST(CollisionMeshTest, ACastFromTheLastTrianglesNeighboursHitsWhatTheFullSearchHits) {
    const CollisionMesh mesh = Ground();
    const Cast casts[] = {
        {"on the cached triangle", {5.3f, 5.6f}, Down({5.4f, 5.8f})},
        {"on a neighbour", {5.3f, 5.6f}, Down({6.3f, 5.1f})},
        {"two quads away", {5.3f, 5.6f}, Down({7.6f, 3.3f})},
        {"under a roof, from above it", {5.3f, 9.1f}, Down({5.4f, 9.3f}, 6.0f)},
        {"on the edge between two quads", {5.5f, 5.5f}, Down({6.0f, 5.3f})},
        {"on the diagonal of a quad", {5.5f, 5.5f}, Down({5.5f, 4.5f})},
        {"on a corner of four quads", {5.5f, 5.5f}, Down({6.0f, 6.0f})},
        {"on a hill", {9.1f, 9.3f}, Down({9.6f, 10.2f})},
        {"on a ledge among the neighbours", {4.5f, 3.0f}, Down({3.6f, 3.0f}, 0.8f)},
        {"under that ledge", {4.5f, 3.0f}, Down({3.6f, 3.0f})},
        {"on a ledge over the cached triangle", {3.1f, 2.9f}, Down({3.1f, 3.0f}, 0.8f)},
        {"far away", {5.3f, 5.6f}, Down({17.2f, 19.9f})},
        {"off the mesh", {0.5f, 0.5f}, Down({-0.8f, 0.5f})},
        {"long enough to leave the neighbours", {5.3f, 5.6f}, Down({5.4f, 5.8f}, 30.0f)},
        {"at a slant", {5.3f, 5.6f}, {{5.0f, 0.3f, 5.0f}, Vector3{0.6f, -0.8f, 0.0f}}},
        {"not a number", {5.3f, 5.6f}, Down({std::nanf(""), 5.8f})},
    };
    for (const Cast& cast : casts) {
        const auto last = mesh.Raycast(Down(cast.from), SpringLength);
        ASSERT_TRUE(last) << cast.name;
        const float length = cast.ray.origin.y > 5.0f ? 40.0f : SpringLength;
        EXPECT_TRUE(SameHit(mesh.Raycast(cast.ray, length, last->triangle), mesh.Raycast(cast.ray, length)))
            << cast.name;
    }
    EXPECT_FLOAT_EQ(mesh.Raycast(Down({3.6f, 3.0f}, 0.8f), SpringLength)->point.y, 0.5f) << "on the ledge";
    EXPECT_FLOAT_EQ(mesh.Raycast(Down({5.4f, 9.3f}, 6.0f), 40.0f)->point.y, 3.0f) << "on the roof";
}

// A ramp that climbs a metre in each metre, in quads of 4 m: a wheel's ray over it may start below the top of
// the triangle that it meets.
TEST(CollisionMeshTest, ACastUpASteepRampHitsWhatTheFullSearchHits) {
    constexpr float Side = 4.0f;  // m
    std::vector<Vector3> positions;
    for (int row = 0; row <= 2; ++row) {
        for (int column = 0; column <= 2; ++column)
            positions.push_back({Side * column, Side * column, Side * row});
    }
    std::vector<int> indices;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int a = row * 3 + column, b = a + 3, c = a + 4, d = a + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    const CollisionMesh ramp(positions, indices);
    for (const float x : {0.5f, 2.0f, 3.5f, 3.9f, 5.0f, 7.6f}) {
        for (const float z : {1.0f, 3.0f, 6.5f}) {
            const Ray ray{{x, x + 0.3f, z}, Vector3::Down};
            const auto full = ramp.Raycast(ray, SpringLength);
            ASSERT_TRUE(full) << x << ", " << z;
            EXPECT_TRUE(SameHit(ramp.Raycast(ray, SpringLength, full->triangle), full)) << x << ", " << z;
        }
    }
}

TEST(CollisionMeshTest, AWheelThatRollsOverEveryEdgeFindsWhatTheFullSearchFinds) {
    const CollisionMesh mesh = Ground();
    struct Path {
        Vector2 start;
        Vector2 heading;
    };
    // In steps of a quarter metre: along edges, along the diagonals of quads, and across everything.
    for (const auto& [start, heading] : {Path{{0.25f, 10}, {1, 0}}, Path{{2, 0.25f}, {0, 1}},
                                         Path{{0.25f, 0.25f}, {1, 1}}, Path{{0.25f, 20}, {1, -0.5f}}}) {
        std::optional<std::uint32_t> last;
        for (Vector2 xz = start; std::max(xz.x, xz.y) < 23.8f && std::min(xz.x, xz.y) > 0.2f;
             xz += heading * 0.25f) {
            const Ray ray = Down(xz);
            const auto full = mesh.Raycast(ray, SpringLength);
            ASSERT_TRUE(SameHit(mesh.Raycast(ray, SpringLength, last), full)) << xz.x << ", " << xz.y;
            if (full) last = full->triangle;
        }
    }
}

// A wall that runs slantwise across the grid, 10 m high, in pieces of 8 m: the space that a query is told is
// clear never holds a ray that meets it, and reaches within a few metres of it rather than stop at the bounds
// of its pieces.
TEST(CollisionMeshTest, AWallsClearSpaceKeepsOffItAndReachesCloseBesideIt) {
    const Vector2 along = Vector2{0.8f, 0.6f};
    const Vector2 across{-along.y, along.x};
    std::vector<Vector3> positions;
    std::vector<int> indices;
    for (int piece = 0; piece <= 5; ++piece) {
        const Vector2 foot = along * (8.0f * piece);
        positions.push_back({foot.x, -2.0f, foot.y});
        positions.push_back({foot.x, 8.0f, foot.y});
        if (piece == 0) continue;
        const int at = 2 * piece;  // the bottom and the top of this foot, after the last's
        // One face each way, so that a ray from either side can meet it.
        for (const auto& triangle : {std::array{at - 2, at - 1, at}, std::array{at - 1, at + 1, at},
                                     std::array{at - 2, at, at - 1}, std::array{at - 1, at, at + 1}})
            indices.insert(indices.end(), triangle.begin(), triangle.end());
    }
    const CollisionMesh wall(positions, indices);

    int clearBeside = 0, besideAtAll = 0;
    for (float x = -3.0f; x < 36.0f; x += 0.37f) {
        for (float z = -3.0f; z < 28.0f; z += 0.41f) {
            const Vector2 xz{x, z};
            const float off = Dot(xz, across);  // m from the wall's line
            const float on = Dot(xz, along);
            // A wheel's ray, and a car's centre moving straight at the wall or away from it.
            for (const Ray& ray :
                 {Ray{{x, 1.0f, z}, Vector3::Down}, Ray{{x, 1.0f, z}, Vector3{across.x, 0.0f, across.y}},
                  Ray{{x, 1.0f, z}, Vector3{-across.x, 0.0f, -across.y}}}) {
                const Vector3 end = ray.PointAt(0.8f);
                const Bounds path{Min(ray.origin, end), Max(ray.origin, end)};
                const Bounds clear = wall.ClearSpace(path);
                if (!clear.Contains(path)) continue;
                EXPECT_FALSE(wall.Raycast(ray, 0.8f)) << "a clear space at " << x << ", " << z;
                // Nor does the space round the path reach the wall.
                if (ray.direction != Vector3::Down) continue;
                for (float metres = 0.0f; metres <= 40.0f; metres += 0.1f) {
                    const Vector2 foot = along * metres;
                    if (clear.Contains(Vector3{foot.x, 0.0f, foot.y})) {
                        ADD_FAILURE() << "the space round " << x << ", " << z << " holds the wall";
                        break;
                    }
                }
            }
            if (std::abs(off) > 2.5f && std::abs(off) < 3.0f && on > 1.0f && on < 39.0f) {
                ++besideAtAll;
                const Bounds point{{x, 0.0f, z}, {x, 1.0f, z}};
                if (wall.ClearSpace(point).Contains(point)) ++clearBeside;
            }
        }
    }
    EXPECT_GT(besideAtAll, 100);
    EXPECT_EQ(clearBeside, besideAtAll) << "places 2.5 to 3 m beside the wall";
}

}  // namespace
}  // namespace velkor
