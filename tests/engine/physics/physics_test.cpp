/*
 * Runs ray casts, box casts, overlaps, penetration and trigger events against small scenes of
 * boxes and one-sided walls. Each test builds its colliders through the fixture and then asks the
 * physics service, mostly without a step in between, so queries have to see moves and switches at
 * once. The tests of CastMemory hold a remembered query against a fresh one of the same shape: the
 * memory may save work but must not change the answer. The order in which colliders are switched
 * on matters, since overlaps return them in that order.
 */
#include "engine/physics/physics.h"

#include <utility>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/math/near.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// A car 2 m wide, 1 m high and 4 m long, with its length along z.
constexpr Vector3 CarHalfExtents{1.0f, 0.5f, 2.0f};

// Builds colliders in the world of WorldTest and shortens the common queries. The builders return
// references to components that the scene owns, so a reference must not be used once its object is
// destroyed.
class PhysicsTest : public WorldTest {
public:
    // With the default size the faces lie 1 m from the position, so a box at z = 5 is met at z =
    // 4.
    static BoxCollider& Box(Vector3 position, Vector3 size = Vector3::One * 2.0f,
                            Solidity solidity = Solidity::Solid) {
        SceneObject& object = SceneObject::Create("Box");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>(Vector3::Zero, size, solidity);
    }

    /// Stands on points of the ground plane, and faces to the left of the way they run. Its u counts them.
    static MeshCollider& Wall(const std::vector<Vector2>& path) {
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<int> indices;
        for (int i = 0; i < std::ssize(path); ++i) {
            // Point i gets vertex 2i at the bottom and 2i + 1 at the top. The triangles below rely
            // on this numbering.
            positions.insert(positions.end(), {{path[i].x, -2, path[i].y}, {path[i].x, 2, path[i].y}});
            uvs.insert(uvs.end(), {{1.0f * i, 0}, {1.0f * i, 1}});
            // The first point has no piece behind it. The winding makes the face: a path towards
            // +z gets normals towards -x, and running the path the other way would turn the wall's
            // back to the rays.
            if (i > 0)
                indices.insert(indices.end(), {2 * i - 2, 2 * i, 2 * i + 1, 2 * i - 2, 2 * i + 1, 2 * i - 1});
        }
        return SceneObject::Create("Wall").AddComponent<MeshCollider>(
            std::make_shared<CollisionMesh>(positions, indices, uvs));
    }

    /// At x = 5, facing the origin, in pieces of a metre from z = -20.
    static MeshCollider& StraightWall() {
        std::vector<Vector2> path;
        // Gives 41 points and 40 pieces, with u = z + 20 along the wall.
        for (int z = -20; z <= 20; ++z) path.push_back({5, 1.0f * z});
        return Wall(path);
    }

    /// Flat, 40 m by 40 m round the origin, in quads of 2 m.
    static MeshCollider& Ground() {
        std::vector<Vector3> positions;
        std::vector<int> indices;
        for (int x = -20; x < 20; x += 2) {
            for (int z = -20; z < 20; z += 2) {
                // Each quad brings its own four vertices, so neighbouring quads meet in position
                // but share no index.
                const int first = std::ssize(positions);
                positions.insert(positions.end(), {{1.0f * x, 0, 1.0f * z},
                                                   {1.0f * x, 0, z + 2.0f},
                                                   {x + 2.0f, 0, z + 2.0f},
                                                   {x + 2.0f, 0, 1.0f * z}});
                // Wound so that the face looks up. From below, or with the ground turned over, a
                // ray passes through.
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        }
        return SceneObject::Create("Ground").AddComponent<MeshCollider>(
            std::make_shared<CollisionMesh>(positions, indices));
    }

    // Casts without a memory, so that its result depends on the scene alone.
    std::optional<CastHit> Cast(Vector3 origin, Vector3 direction, float length = 100.0f) {
        return physics.RaycastClosest({origin, direction}, length, AllLayers);
    }

    std::vector<Collider*> Overlapping(const auto& shape, LayerMask layers = AllLayers,
                                       Triggers triggers = Triggers::Ignore) {
        // Room for three, so an overlap with more colliders is cut short. The result is copied out
        // because the buffer ends with this call.
        std::array<Collider*, 3> buffer;
        const auto found = physics.Overlap(shape, layers, buffer, triggers);
        return {found.begin(), found.end()};
    }

    Physics& physics = Service<Physics>();
};

TEST_F(PhysicsTest, ARayHitsTheFrontOfAMeshWithItsTextureCoordinates) {
    MeshCollider& wall = StraightWall();
    const auto hit = Cast({0, 1, 0.25f}, Vector3::Right);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &wall);
    EXPECT_FLOAT_EQ(hit->distance, 5.0f);
    EXPECT_THAT(hit->normal, IsAt(-1, 0, 0));
    // z = 0.25 lies a quarter into the piece after point 20, and height 1 is three quarters of the
    // way from -2 to 2.
    EXPECT_TRUE(Approximately(hit->uv, {20.25f, 0.75f}));

    // z = 4 is where two pieces join. The ray must not slip between them, even at infinite length.
    EXPECT_TRUE(Cast({0, 0, 4}, Vector3::Right, Infinity)) << "on a seam";
    EXPECT_FALSE(Cast({}, Vector3::Right, 4.9f));
    EXPECT_FALSE(Cast({9, 0, 0}, Vector3::Left)) << "from behind";
    EXPECT_FALSE(Cast({std::nanf(""), 0, 0}, Vector3::Right));

    // The yaw takes the wall's x = 5 to z = -5 and the move takes it on to z = -6, while its
    // normal turns from -x to +z.
    wall.GetTransform().SetPose({0, 0, -1}, Quaternion::Euler(0, 90, 0));
    const auto turned = Cast({}, Vector3::Back);
    ASSERT_TRUE(turned);
    EXPECT_THAT(turned->point, IsAt(0, 0, -6));
    EXPECT_THAT(turned->normal, IsAt(0, 0, 1));
}

TEST_F(PhysicsTest, ARaySkipsTheBoxThatHoldsItsOriginAndSeesAMoveAtOnce) {
    Box({});
    BoxCollider& far = Box({0, 0, 10});
    Box({0, 0, 5});
    EXPECT_THAT(Cast({}, Vector3::Forward)->point, IsAt(0, 0, 4));

    // No step runs between the move and the next cast. The box now has its front at z = 2, ahead
    // of the one at z = 5.
    far.GetTransform().SetPosition({0, 0, 3});
    EXPECT_EQ(Cast({}, Vector3::Forward)->collider, &far);
    EXPECT_THAT(Cast({}, Vector3::Forward)->normal, IsAt(0, 0, -1));
    std::array<CastHit, 4> hits;
    // The buffer has room for four, so the count of two comes from the scene: the box round the
    // origin is left out.
    EXPECT_EQ(physics.Raycast({}, 100.0f, AllLayers, hits).size(), 2u);
}

TEST_F(PhysicsTest, ARememberedCastHitsWhatAFreshOneHitsAsTheWallComesNearOrMoves) {
    Ground();
    // Round a corner, so that the wall's grid has room on both sides of its foot.
    MeshCollider& wall = Wall({{5, -20}, {5, 20}, {-15, 20}});
    // One memory serves every call below, so each cast starts from what the last one left, as for
    // a wheel that rolls on.
    CastMemory memory;
    // A wheel's ray, leaning towards the wall, so that near it the wall is hit first.
    const auto expectSame = [&](Vector3 origin, const char* when) {
        // A unit direction. From 1.5 m up, the ray meets the ground after 1.5 / 0.8 = 1.875 m,
        // having gone 1.125 m sideways, so the wall at x = 5 comes first once x passes 3.875.
        const Ray ray{origin, Vector3{0.6f, -0.8f, 0.0f}};
        const auto fresh = physics.RaycastClosest(ray, 2.0f, AllLayers);
        // One cast only reads the memory, as a car's continuous collision does, and leaves it as it was.
        const CastMemory before = memory;
        // as_const picks the overload that leaves the memory alone. It has to run before the
        // writing cast below, which would otherwise hand it a memory of this very ray.
        const auto read = physics.RaycastClosest(ray, 2.0f, AllLayers, std::as_const(memory));
        EXPECT_EQ(memory.collider, before.collider) << when << " at x " << origin.x;
        EXPECT_EQ(memory.triangle, before.triangle) << when << " at x " << origin.x;
        EXPECT_EQ(memory.clear, before.clear) << when << " at x " << origin.x;
        const auto remembered = physics.RaycastClosest(ray, 2.0f, AllLayers, memory);
        for (const auto& cast : {read, remembered}) {
            ASSERT_EQ(fresh.has_value(), cast.has_value()) << when << " at x " << origin.x;
            // Neither cast hit, so there is nothing further to compare.
            if (!fresh) continue;
            EXPECT_EQ(cast->collider, fresh->collider) << when << " at x " << origin.x;
            EXPECT_EQ(cast->triangle, fresh->triangle) << when << " at x " << origin.x;
            EXPECT_EQ(cast->distance, fresh->distance) << when << " at x " << origin.x;
        }
    };
    for (float x = -8.0f; x < 4.8f; x += 0.125f) expectSame({x, 1.5f, 0.3f}, "rolling up to the wall");
    for (float x = 4.5f; x > -8.0f; x -= 0.5f) expectSame({x, 1.5f, 0.3f}, "rolling away");

    // Fills the memory with the ground under x = -2 while the wall is still far off. The move that
    // follows has to make that knowledge void.
    expectSame({-2.0f, 1.5f, 0.3f}, "standing");
    // Puts the wall's foot at x = -1.4, 0.6 m from the wheel: the ray now meets it after 1 m,
    // before the ground at 1.875 m.
    wall.GetTransform().SetPosition({-6.4f, 0, 0});
    expectSame({-2.0f, 1.5f, 0.3f}, "once the wall has come to the wheel");
    // Makes sure that the wall really is hit, since two casts that both missed it would agree as
    // well.
    EXPECT_EQ(physics.RaycastClosest({{-2, 1.5f, 0.3f}, {0.6f, -0.8f, 0}}, 2.0f, AllLayers, memory)->collider,
              &wall);
    // The memory now names a collider that is off, and the cast must fall through to the ground.
    wall.SetEnabled(false);
    expectSame({-2.0f, 1.5f, 0.3f}, "once the wall is off");
    wall.SetEnabled(true);
    expectSame({-2.0f, 1.5f, 0.3f}, "once the wall is on again");
}

TEST_F(PhysicsTest, ARememberedCastSeesTheGroundThatItHitMoveAndTurn) {
    MeshCollider& ground = Ground();
    CastMemory memory;
    const Ray ray{{1.5f, 1.0f, 0.5f}, Vector3::Down};
    ASSERT_EQ(physics.RaycastClosest(ray, 2.0f, AllLayers, memory)->distance, 1.0f);
    // The first cast fills the memory. This one starts from it and must find the same ground.
    EXPECT_EQ(physics.RaycastClosest(ray, 2.0f, AllLayers, memory)->collider, &ground);

    ground.GetTransform().SetPosition({0, 0.25f, 0});
    EXPECT_FLOAT_EQ(physics.RaycastClosest(ray, 2.0f, AllLayers, memory)->distance, 0.75f) << "raised";
    ground.GetTransform().SetPose({0, 0.25f, 0}, Quaternion::Euler(0, 0, 180));
    EXPECT_FALSE(physics.RaycastClosest(ray, 2.0f, AllLayers, memory)) << "upside down, its back up";
    // The cast before this missed, so the memory holds no hit to start from, and the ground must
    // be found again.
    ground.GetTransform().SetPose({}, Quaternion::Identity);
    const auto back = physics.RaycastClosest(ray, 2.0f, AllLayers, memory);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collider, &ground);
    EXPECT_THAT(back->point, IsAt(1.5f, 0, 0.5f));
}

TEST_F(PhysicsTest, AMemoryOfOneLayerLastsUntilAColliderOfThatLayerOrItsParentMoves) {
    constexpr int OurLayer = 5;
    const LayerMask ours = MaskOfLayer(OurLayer);
    Ground().Owner().SetLayer(OurLayer);
    // A block that its holder, on another layer, carries under the ray.
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    BoxCollider& block = Box({});
    // From here the block's position counts from the holder's, so it stands at x = 10, out of the
    // ray's way, until the holder moves.
    block.Owner().SetParent(&holder);
    block.Owner().SetLayer(OurLayer);
    SceneObject& bystander = SceneObject::Create("Bystander");
    bystander.SetLayer(OurLayer + 1);

    CastMemory memory;
    const Ray ray{{0, 3, 0.5f}, Vector3::Down};
    const auto expectSame = [&](const char* when) {
        const auto fresh = physics.RaycastClosest(ray, 5.0f, ours);
        const auto remembered = physics.RaycastClosest(ray, 5.0f, ours, memory);
        ASSERT_TRUE(fresh && remembered) << when;
        EXPECT_EQ(remembered->collider, fresh->collider) << when;
        EXPECT_EQ(remembered->distance, fresh->distance) << when;
    };
    expectSame("on the ground");
    bystander.GetTransform().SetPosition({0, 1, 0});
    // The memory was taken for our layer alone, so a move on another layer need not void it.
    EXPECT_TRUE(physics.Holds(memory)) << "a move on another layer";

    // Brings the block under the ray with its top at 1.5 m. The holder is on another layer and has
    // no collider, so the move must reach the memory through its child.
    holder.GetTransform().SetPosition({0, 0.5f, 0});
    EXPECT_FALSE(physics.Holds(memory)) << "the holder carried the block";
    expectSame("on the block");
    EXPECT_EQ(memory.collider, &block);
    // Twice before the next cast: the second move of a transform that nobody has read since its first.
    block.Owner().GetTransform().SetLocalPosition({10, 0, 0});
    // Puts the block back at the world's origin, its top at 1 m. A memory that missed this second
    // move would look for the block where the first one left it.
    block.Owner().GetTransform().SetLocalPosition({0, -0.5f, 0});
    expectSame("on the lowered block");
    EXPECT_TRUE(physics.Holds(memory));
    block.Owner().GetTransform().SetLocalPosition({10, 0, 0});
    EXPECT_FALSE(physics.Holds(memory)) << "the block moved away";
    expectSame("on the ground again");
}

TEST_F(PhysicsTest, ARayBesideOthersHitsWhatAFreshOneHitsWhateverItsNeighboursKnew) {
    // A long wall ahead at x = 5, and beyond z = 10 a short one nearer, at x = 2.
    MeshCollider& far = StraightWall();
    MeshCollider& near = Wall({{2, 10}, {2, 20}});
    CastMemory ours, beside, stale;
    // Holds pointers, so each cast sees what the three memories know at that moment, the cast's
    // own among them.
    const std::array<const CastMemory*, 3> neighbours{&ours, &beside, &stale};
    const auto cast = [&](CastMemory& memory, Vector3 origin, float length = 3.0f) {
        return physics.RaycastClosest({origin, Vector3::Right}, length, AllLayers, memory, neighbours);
    };
    const auto expectFresh = [&](Vector3 origin, const char* when) {
        const auto fresh = physics.RaycastClosest({origin, Vector3::Right}, 3.0f, AllLayers);
        // The cast that gets the neighbours writes to ours, so the order of the calls below is
        // part of the test.
        const auto remembered = cast(ours, origin);
        ASSERT_EQ(fresh.has_value(), remembered.has_value()) << when;
        if (!fresh) return;
        EXPECT_EQ(remembered->collider, fresh->collider) << when;
        EXPECT_EQ(remembered->distance, fresh->distance) << when;
    };

    // Ours knows the space clear of all but the far wall; the one beside it, the space clear of all but the
    // near wall, which is no use to ours.
    ASSERT_EQ(cast(ours, {0, 1, 0}, 9.0f)->collider, &far);
    ASSERT_EQ(cast(beside, {0, 1, 15.5f})->collider, &near);
    // Within 3 m only the near wall is in reach, 2 m ahead, though the ray's own memory names the
    // far one.
    expectFresh({0, 1, 14.5f}, "beside the near wall");
    EXPECT_EQ(ours.collider, &near);

    // Nor is a neighbour's whose memory no longer holds, once the far wall has come into its space.
    ASSERT_EQ(cast(stale, {0, 1, 15.5f})->collider, &near);
    // Puts the far wall at x = 1 over z from -40 to 0. The memories taken before this no longer
    // hold, even where the wall has not come.
    far.GetTransform().SetPosition({-4, 0, -20});
    expectFresh({0, 1, 15.5f}, "once the far wall has come near");
    ASSERT_EQ(ours.collider, &near);
    // The far wall is now 1 m ahead, while the memory still names the near one, which does not
    // reach this far back.
    expectFresh({0, 1, -1}, "where the far wall has come");
}

TEST_F(PhysicsTest, ABoxThatStartsFromAWheelsMemoryMeetsWhatAFreshOneMeetsAsTheWallComesNearOrMoves) {
    MeshCollider& ground = Ground();
    MeshCollider& wall = Wall({{5, -20}, {5, 20}, {-15, 20}});
    CastMemory memory;
    // The car's box beside the wheel: sunk into the ground, and just above it.
    const auto expectSameBoxes = [&](float x, const char* when) {
        // The box is half a metre high to either side of its center, so it reaches 0.1 m into the
        // ground at the first height and hovers 0.05 m above it at the second.
        for (const float height : {0.4f, 0.55f}) {
            const OrientedBox box({x + 1.0f, height, 1.5f}, CarHalfExtents, Quaternion::Euler(0, 20, 0));
            std::array<Collider*, 3> buffer;
            const auto found = physics.Overlap(box, AllLayers, buffer, memory);
            // Compares whole lists, so a collider that is missing, extra or out of order fails
            // alike.
            EXPECT_EQ(std::vector(found.begin(), found.end()), Overlapping(box))
                << when << " at x " << x << ", " << height << " m up";
        }
    };
    // The wheel's ray first, as in a car's step.
    const auto castWheel = [&](float x) {
        ASSERT_TRUE(physics.RaycastClosest({{x, 0.5f, 0.3f}, Vector3::Down}, 1.0f, AllLayers, memory));
    };
    for (float x = -8.0f; x < 4.8f; x += 0.125f) {
        castWheel(x);
        expectSameBoxes(x, "rolling up to the wall");
    }
    // Shows that a box near the end of the path does meet both, so the comparisons above are not
    // between empty lists.
    EXPECT_THAT(Overlapping(OrientedBox({4.5f, 0.4f, 1.5f}, CarHalfExtents)), ElementsAre(&ground, &wall));

    castWheel(-2.0f);
    expectSameBoxes(-2.0f, "standing");
    // Puts the wall at x = 0. The box is centered at x = -1 and, turned by 20 degrees, reaches
    // about 1.62 m sideways, so it crosses the wall. No wheel is cast first, so the memory is
    // still that of the old place.
    wall.GetTransform().SetPosition({-5.0f, 0, 0});
    expectSameBoxes(-2.0f, "once the wall has come to the car");
    wall.SetEnabled(false);
    // Taken while the wall is off, so the memory knows nothing of it. Switching the wall on must
    // void it just as a move does.
    castWheel(-2.0f);
    wall.SetEnabled(true);
    expectSameBoxes(-2.0f, "once the wall is on again");
}

TEST_F(PhysicsTest, ABoxSurelyClearOfTheTrackMeetsNothingAndNorDoesABoxInsideIt) {
    Ground();
    MeshCollider& wall = Wall({{5, -20}, {5, 20}, {-15, 20}});
    CastMemory memory;
    ASSERT_TRUE(physics.RaycastClosest({{-2, 0.5f, 0.3f}, Vector3::Down}, 1.0f, AllLayers, memory));
    const auto isClear = [&](const OrientedBox& box) {
        // The answer leans one way: true promises that the box meets nothing, while false only
        // means that an ordinary overlap has to decide.
        return physics.IsSurelyClear(box, AllLayers, memory);
    };
    // Every box that it calls clear meets nothing, nor does a box a little inside it, beside the wall too.
    int clear = 0;
    for (float x = -8.0f; x < 4.8f; x += 0.25f) {
        for (const float height : {0.45f, 0.52f, 0.7f}) {
            for (const float yaw : {0.0f, 20.0f}) {
                const OrientedBox box({x, height, 1.5f}, CarHalfExtents, Quaternion::Euler(0, yaw, 0));
                // A box that is not surely clear may still be clear, so a false here proves
                // nothing and is passed over.
                if (!isClear(box)) continue;
                ++clear;
                EXPECT_THAT(Overlapping(box), ElementsAre()) << x << ", " << height << " m up";
                OrientedBox inside = box;
                // The shift of 0.2 m is less than the 0.3 m taken off each side, so at least 0.1 m
                // is left all round, well over the margin asked for below.
                inside.center += box.axes[0] * 0.2f;
                inside.halfExtents -= Vector3::One * 0.3f;
                ASSERT_TRUE(box.Contains(inside, 0.01f));
                EXPECT_THAT(Overlapping(inside), ElementsAre()) << x << ", " << height << " m up";
            }
        }
    }
    // Without this, a query that answered false each time would pass the loop above.
    EXPECT_GT(clear, 20);

    const OrientedBox standing({-2, 0.7f, 1.5f}, CarHalfExtents);
    EXPECT_TRUE(isClear(standing));
    // Takes the bottom from 0.2 m above the ground to 0.05 m below it.
    EXPECT_FALSE(isClear(standing.Moved(Vector3::Down * 0.25f))) << "sunk into the ground";
    // Pitched by 30 degrees, the box reaches 0.5 cos 30 + 2 sin 30 = 1.43 m down from a center
    // only 0.7 m up.
    EXPECT_FALSE(isClear(OrientedBox({-2, 0.7f, 1.5f}, CarHalfExtents, Quaternion::Euler(30, 0, 0))))
        << "nose down into it";
    // The side comes to x = 4.5, half a metre short of the wall. The next move takes it to 5.2,
    // through the wall.
    EXPECT_TRUE(isClear(standing.Moved(Vector3::Right * 5.5f))) << "beside the wall";
    EXPECT_FALSE(isClear(standing.Moved(Vector3::Right * 6.2f))) << "into the wall";
    EXPECT_FALSE(physics.IsSurelyClear(standing, MaskOfLayer(3), memory)) << "of other layers";
    wall.GetTransform().SetPosition({-5, 0, 0});
    // The wall now stands at x = 0 and the box ends at x = -1, so they do not touch. The answer is
    // still false because the memory no longer holds.
    EXPECT_FALSE(isClear(standing)) << "once the wall has moved";
}

// Contains takes a margin, 0.01 m here, that must remain between the inner box and each side. A
// box that just touches is therefore not held: 1 + 1 = 2 leaves nothing, while 0.985 + 1 leaves
// 0.015 m. Turned by 20 degrees, the long box reaches 1.5 cos 20 + 2.5 sin 20 = 2.26 m sideways,
// past the outer box's 2 m.
TEST(OrientedBoxTest, HoldsABoxWhoseEveryCornerIsFarEnoughInside) {
    const OrientedBox outer({1, 2, 3}, {2, 1, 3}, Quaternion::Euler(0, 30, 0));
    struct Case {
        const char* name;
        Vector3 offset;  ///< in the outer box's axes
        Vector3 halfExtents;
        float yaw;  ///< from the outer box's
        bool isHeld;
    };
    for (const auto& [name, offset, halfExtents, yaw, isHeld] : {
             Case{"in the middle", {}, {1, 0.5f, 2}, 0, true},
             Case{"touching a side", {1, 0, 0}, {1, 0.5f, 2}, 0, false},
             Case{"a centimetre and a half from a side", {0.985f, 0, 0}, {1, 0.5f, 2}, 0, true},
             Case{"above the top", {0, 0.6f, 0}, {1, 0.5f, 2}, 0, false},
             Case{"turned until its corners poke out", {}, {1.5f, 0.5f, 2.5f}, 20, false},
             Case{"turned a little", {}, {1, 0.5f, 2}, 5, true},
             Case{"bigger", {}, {3, 0.5f, 2}, 0, false},
         }) {
        // The offset goes through the outer box's axes and the yaw is added to its 30 degrees, so
        // the cases read as if the outer box were not turned.
        const OrientedBox inner(outer.ToWorldPoint(offset), halfExtents, Quaternion::Euler(0, 30 + yaw, 0));
        EXPECT_EQ(outer.Contains(inner, 0.01f), isHeld) << name;
    }
    // Comparisons with a NaN are false, so a test for "pokes out" alone would let this box through
    // as held.
    const Vector3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    EXPECT_FALSE(outer.Contains(OrientedBox(nan, Vector3::One * 0.1f), 0.01f));
}

TEST_F(PhysicsTest, OverlapsHeedLayersTriggersAndTheBuffer) {
    BoxCollider& trigger = Box({}, Vector3::One, Solidity::Trigger);
    BoxCollider& first = Box({2, 0, 0});
    BoxCollider& second = Box({-2, 0, 0});
    MeshCollider& wall = StraightWall();
    second.Owner().SetLayer(31);

    const Sphere sphere{{}, 5.1f};
    EXPECT_THAT(Overlapping(sphere), ElementsAre(&first, &second, &wall));
    // Four colliders qualify but the buffer holds three, so the wall, which came on last, drops
    // out.
    EXPECT_THAT(Overlapping(sphere, AllLayers, Triggers::Include), ElementsAre(&trigger, &first, &second));
    EXPECT_THAT(Overlapping(sphere, MaskOfLayer(31)), ElementsAre(&second));
    // The nearest edge is at (3, 1), 0.8 m away on each of two axes and so 1.13 m off, more than
    // the radius, though the bounds of the two overlap.
    EXPECT_THAT(Overlapping(Sphere{{3.8f, 1.8f, 0}, 1.0f}), ElementsAre()) << "off the box's edge";
    EXPECT_THAT(Overlapping(OrientedBox({3.9f, 0, 5}, CarHalfExtents)), ElementsAre());
    // Straight, the box ends at x = 4.9. Turned by 10 degrees it reaches cos 10 + 2 sin 10 = 1.33
    // m, to x = 5.23.
    EXPECT_THAT(Overlapping(OrientedBox({3.9f, 0, 5}, CarHalfExtents, Quaternion::Euler(0, 10, 0))),
                ElementsAre(&wall));

    first.SetEnabled(false);
    // Takes effect at once, so the reference to this box must not be used below.
    second.Owner().DestroyNow();
    EXPECT_THAT(Overlapping(sphere), ElementsAre(&wall));
}

TEST_F(PhysicsTest, AQueryOfOneLayerMeetsThatLayersCollidersAloneInTheOrderTheyCameOn) {
    // As on a server, where each race has a layer of its own and races share a place.
    constexpr int OurLayer = 4;
    BoxCollider& first = Box({});
    BoxCollider& others = Box({});
    BoxCollider& second = Box({0, 0, 1});
    others.Owner().SetLayer(OurLayer + 1);
    // Moved onto the layer after they were switched on, and in the other order.
    second.Owner().SetLayer(OurLayer);
    first.Owner().SetLayer(OurLayer);

    const Sphere everywhere{{}, 5.0f};
    // The order follows when the colliders were switched on, not when they joined the layer, which
    // was the other way round.
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(OurLayer)), ElementsAre(&first, &second));
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(OurLayer + 1)), ElementsAre(&others));
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(0)), ElementsAre());
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(OurLayer) | MaskOfLayer(OurLayer + 1)),
                ElementsAre(&first, &others, &second));
    // The second box has its front at z = 2, ahead of the others at z = 1, and is the nearest on
    // this layer.
    EXPECT_EQ(physics.RaycastClosest({{0, 0, 5}, Vector3::Back}, 10.0f, MaskOfLayer(OurLayer))->collider,
              &second);

    first.SetEnabled(false);
    // Switching off and on again moves a collider to the end of the order.
    first.SetEnabled(true);
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(OurLayer)), ElementsAre(&second, &first));
    // Joining a layer keeps the place in the order: the other box was switched on earlier and so
    // still comes first.
    second.Owner().SetLayer(OurLayer + 1);
    EXPECT_THAT(Overlapping(everywhere, MaskOfLayer(OurLayer + 1)), ElementsAre(&others, &second));
}

TEST_F(PhysicsTest, ABoxOverlapsAnotherThatItReachesInto) {
    // A bot's corridor, 20 m wide and 15 m long, and a car of 2 m by 4 m.
    const Vector3 corridor{10, 2, 7.5f};
    BoxCollider& car = Box({}, {2, 1, 4});
    struct Case {
        const char* name;
        float corridorYaw;
        Vector3 offset;  ///< of the car, in the corridor's axes
        float carYaw;    ///< from the corridor's heading
        bool overlaps;
    };
    // The corridor reaches 10 m sideways and 7.5 m ahead. At 10.5 m the car's side lies at 9.5,
    // inside, and at 11.2 m at 10.2, outside. Turned by 45 degrees the car reaches (1 + 2) / √2 =
    // 2.12 m, so at 10.9 m a corner is at 8.78.
    const Case cases[] = {
        {"inside", 0, {0, 0, 0}, 0, true},
        {"across a side", 0, {10.5f, 0, 0}, 0, true},
        {"clear of a side", 0, {11.2f, 0, 0}, 0, false},
        {"across the back", 0, {0, 0, -9}, 0, true},
        {"just behind", 0, {0, 0, -9.7f}, 0, false},
        {"turned, its corner across a side", 0, {10.9f, 0, 0}, 45, true},
        {"turned, clear of a side", 0, {12.5f, 0, 0}, 45, false},
        {"inside a turned corridor", 30, {0, 0, 6}, 0, true},
        {"across the front of a turned corridor", 30, {0, 0, 9}, 0, true},
        {"ahead of a turned corridor", 30, {0, 0, 9.9f}, 0, false},
    };
    for (const Case& c : cases) {
        const Quaternion heading = Quaternion::Euler(0, c.corridorYaw, 0);
        // Offset and yaw both turn with the corridor, so a case means the same at any heading.
        car.GetTransform().SetPose(heading * c.offset, heading * Quaternion::Euler(0, c.carYaw, 0));
        EXPECT_EQ(Overlapping(OrientedBox({}, corridor, heading)).size() == 1, c.overlaps) << c.name;
    }
}

TEST_F(PhysicsTest, AWallOfManyPiecesPushesStraightOutOnce) {
    const MeshCollider& wall = StraightWall();
    for (const float yaw : {0.0f, 3.0f, 45.0f, 90.0f}) {
        for (const float depth : {0.01f, 0.4f, 1.2f}) {
            OrientedBox car({0, 0, 0.3f}, CarHalfExtents, Quaternion::Euler(0, yaw, 0));
            // Reach is how far the turned box extends along the direction, so the box ends exactly
            // depth beyond the wall. At yaw 0 and depth 1.2 its center is at 5.2, already past the
            // wall, and it must still be pushed back the way it came.
            car.center.x = 5.0f - car.Reach(Vector3::Right) + depth;
            const auto penetration = wall.ComputePenetration(car);
            ASSERT_TRUE(penetration);
            // The vector points from the box into the wall, so moving the box against it parts the
            // two. The car lies across several pieces of a metre, and their pushes must not add
            // up.
            EXPECT_THAT(penetration->direction * penetration->distance, IsAt(depth, 0, 0)) << yaw;
        }
    }
}

TEST_F(PhysicsTest, ARidgeOfAWallPushesOnlyAsDeepAsItReaches) {
    const auto penetration =
        Wall({{3.9f, -10}, {0.9f, 0}, {3.9f, 10}}).ComputePenetration({{}, CarHalfExtents});
    ASSERT_TRUE(penetration);
    // The ridge at x = 0.9 is 0.1 m inside the car's side at x = 1. A piece's plane, carried on
    // past the ridge, would be at x = 0.3 beside the car's end and suggest 0.7 m.
    EXPECT_THAT(penetration->direction * penetration->distance, IsAt(0.1f, 0, 0));
}

TEST_F(PhysicsTest, BoxesSeparateByTheShortestWay) {
    // The boxes overlap by 1.5 m in x, 1.4 m in y and 0.2 m in z, so z is the shortest way out.
    const BoxCollider& other = Box({-0.5f, 0.1f, -2.8f});
    const auto penetration = other.ComputePenetration({{}, CarHalfExtents});
    ASSERT_TRUE(penetration);
    EXPECT_THAT(penetration->direction * penetration->distance, IsAt(0, 0, -0.2f));
    // Moved forward, the car's back is at z = -1.7 and the other box ends at -1.8, so they no
    // longer touch.
    EXPECT_FALSE(other.ComputePenetration({{0, 0, 0.3f}, CarHalfExtents}));
}

TEST_F(PhysicsTest, ABoxCastReportsTheMiddleOfTheContact) {
    StraightWall();
    Box({0.5f, 0, 10});
    const auto cast = [&](const OrientedBox& box, Vector3 direction) {
        std::array<CastHit, 2> hits;
        // Each cast is aimed at one of the two colliders, and the count makes sure that the other
        // is not reported too.
        EXPECT_EQ(physics.BoxCast(box, direction, 20.0f, AllLayers, hits).size(), 1u);
        return hits[0];
    };

    const CastHit square = cast({{0, 0, 0.3f}, CarHalfExtents}, Vector3::Right);
    EXPECT_FLOAT_EQ(square.distance, 4.0f);
    EXPECT_THAT(square.point, IsAt(5, 0, 0.3f));
    EXPECT_THAT(square.normal, IsAt(-1, 0, 0));

    const CastHit corner = cast({{}, CarHalfExtents, Quaternion::Euler(0, 30, 0)}, Vector3::Right);
    // Only the leading upright edge touches. The corner (1, 2) turned by 30 degrees has z = 2 cos
    // 30 - sin 30, which is √3 - 0.5, and the edge's middle is at height 0.
    EXPECT_THAT(corner.point, IsAt(5, 0, std::sqrt(3.0f) - 0.5f, 0.02f));

    // Across x the car covers -1 to 1 and the box -0.5 to 1.5. They share -0.5 to 1, whose middle
    // is 0.25.
    EXPECT_THAT(cast({{}, CarHalfExtents}, Vector3::Forward).point, IsAt(0.25f, 0, 9, 0.01f));
    // A cast that begins in contact still reports its hit, but with a point of zero, so callers
    // must not take that point for a place.
    EXPECT_EQ(cast({{4.5f, 0, 0}, CarHalfExtents}, Vector3::Right).point, Vector3::Zero)
        << "overlapping from the start";
}

TEST_F(PhysicsTest, ATriggerReportsAVisitAndMayBeSwitchedOffByItsHandler) {
    BoxCollider& trigger = Box({}, Vector3::One, Solidity::Trigger);
    BoxCollider& visitor = Box({5, 0, 0});
    std::string heard;
    // Declared after the text that the handlers write to, so it is destroyed first.
    Subscriptions subscriptions;
    subscriptions += trigger.TriggerEntered.Subscribe(
        [&](Collider& other) { heard += &other == &visitor ? "in " : "? "; });
    subscriptions += trigger.TriggerStayed.Subscribe([&](Collider&) { heard += "stay "; });
    subscriptions += trigger.TriggerExited.Subscribe([&](Collider&) { heard += "out "; });
    // The trigger reaches 0.5 m and the visitor 1 m. At x = 5 they are apart, at 1 the visitor
    // enters, at 0 it stays, at -5 it leaves, and at -6 nothing more is reported.
    for (const float x : {5.0f, 1.0f, 0.0f, -5.0f, -6.0f}) {
        visitor.GetTransform().SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_EQ(heard, "in stay out ");

    heard.clear();
    // Runs in the middle of the report. Two boxes now lie in the trigger, and once it is switched
    // off neither the second entry nor a stay or an exit may follow, even over three steps.
    subscriptions += trigger.TriggerEntered.Subscribe([&](Collider&) { trigger.Owner().SetActive(false); });
    visitor.GetTransform().SetPosition({});
    Box({});
    Step(3);
    EXPECT_EQ(heard, "in ");
}

}  // namespace
}  // namespace velkor
