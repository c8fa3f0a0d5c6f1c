/*
 * Compares each shortened physics query with the full search at random places on every track of
 * the library. For each place, a ray from where the wheel was a moment before fills a CastMemory,
 * and the later queries for the wheel, the car's centre and its box start from that memory. The
 * same query without memory gives the expected answer. A count of the boxes that lie within the
 * remembered clear space makes sure that the shortcuts were really open to use.
 */
#include "engine/core/random.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physics.h"
#include "tests/engine/scene/world_test_base.h"
#include "track/track_controller.h"
#include "track/track_library.h"

namespace velkor {
namespace {

constexpr int TrackLayer = 12;
constexpr LayerMask TrackMask = MaskOfLayer(TrackLayer);
constexpr int PlacesOnEachTrack = 600;
constexpr float SpringLength = 0.6f;                  // m, about a wheel's ray
constexpr Vector3 CarHalfExtents{0.95f, 0.5f, 2.1f};  // m

// Two misses count as the same answer. Otherwise every field must be exactly equal, with no
// tolerance, because a shortcut may save time but may not change the result. The message tells
// apart a hit that only one side found from two different hits.
testing::AssertionResult SameHit(const std::optional<CastHit>& shortcut, const std::optional<CastHit>& full) {
    if (!shortcut || !full) {
        if (shortcut.has_value() == full.has_value()) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << (shortcut ? "only the shortcut hit" : "only the full search hit");
    }
    if (shortcut->collider == full->collider && shortcut->triangle == full->triangle &&
        shortcut->distance == full->distance && shortcut->point == full->point &&
        shortcut->normal == full->normal && shortcut->uv == full->uv)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "triangle " << shortcut->triangle << " at " << shortcut->distance
           << " m, where the full search hits " << full->triangle << " at " << full->distance << " m";
}

class TrackQueriesTest : public WorldTest {
public:
    std::vector<Collider*> Overlapping(const OrientedBox& box, const CastMemory* memory = nullptr) {
        // The hits are copied into a vector before this buffer goes out of scope. At most four
        // colliders can be returned, and comparing two such vectors compares their order as well.
        std::array<Collider*, 4> buffer;
        const auto found = memory ? physics.Overlap(box, TrackMask, buffer, *memory)
                                  : physics.Overlap(box, TrackMask, buffer);
        return {found.begin(), found.end()};
    }

    Physics& physics = Service<Physics>();
    // The constant seed repeats the same places in each run, so a failure reported for a place can
    // be found again.
    Random random{34};
};

// Cars drive anywhere between the walls, and into them: every query that starts from what a wheel learnt a
// moment before must answer as the full search does, to the bit, at random places of every track.
TEST_F(TrackQueriesTest, QueriesThatStartFromAWheelsLastHitAnswerAsTheFullSearchOnEveryTrack) {
    for (const std::string& name : TrackLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto track = Service<TrackLibrary>().Get(name);
        TrackController& controller = TrackController::Create(track, {}, TrackLayer);
        // The extra 1.5 m puts some of the places beyond the walls, so that queries also start
        // inside or behind them.
        const float halfWidth = track->samples.front().Side(TrackSide::Right).wallOffset + 1.5f;
        int boxesBesideNoWall = 0;

        for (int place = 0; place < PlacesOnEachTrack; ++place) {
            const TrackPose pose =
                track->PoseAt(random.Range(0.0f, track->length), random.Range(-halfWidth, halfWidth));
            const Quaternion heading =
                pose.rotation * Quaternion::Euler(random.Range(-8.0f, 8.0f), random.Range(-60.0f, 60.0f),
                                                  random.Range(-8.0f, 8.0f));
            const Vector3 up = heading * Vector3::Up;
            // The wheel is at most 0.5 m above the road along its own up axis, within reach of the
            // 0.6 m ray, so most places should give a hit to start from.
            const Vector3 wheel = pose.position + up * random.Range(0.1f, 0.5f);
            // Where the wheel was a step before, up to a metre away.
            const Vector3 before =
                wheel + heading * Vector3{random.Range(-0.3f, 0.3f), random.Range(-0.05f, 0.05f),
                                          random.Range(-1.0f, 0.2f)};
            SCOPED_TRACE(testing::Message() << "place " << place << " at " << wheel.x << ", " << wheel.z);

            // This may miss. The query below then gets no triangle to start from, and must still
            // agree with the full search.
            const auto last = track->ground->Raycast({before, -up}, SpringLength);
            const Ray ray{wheel, -up};
            EXPECT_TRUE(SameHit(track->ground->Raycast(ray, SpringLength,
                                                       last ? std::optional(last->triangle) : std::nullopt),
                                track->ground->Raycast(ray, SpringLength)))
                << "a wheel's ray on the ground alone";

            CastMemory memory;
            physics.RaycastClosest({before, -up}, SpringLength, TrackMask, memory);
            // A query can change the memory it is given. Each one therefore works on its own copy,
            // so that all of them start from the same earlier wheel position and not from what the
            // query before them learnt.
            CastMemory wheelsMemory = memory;
            EXPECT_TRUE(SameHit(physics.RaycastClosest(ray, SpringLength, TrackMask, wheelsMemory),
                                physics.RaycastClosest(ray, SpringLength, TrackMask)))
                << "a wheel's ray";
            CastMemory frontWheelsMemory = memory;
            auto front =
                physics.RaycastClosest(ray, SpringLength, TrackMask, frontWheelsMemory, Uv::Unwanted);
            const auto full = physics.RaycastClosest(ray, SpringLength, TrackMask);
            // With Uv::Unwanted the coordinates are not part of the answer. Taking them from the
            // full hit lets SameHit go on comparing all the other fields exactly.
            if (front && full) front->uv = full->uv;  // which a front wheel goes without
            EXPECT_TRUE(SameHit(front, full)) << "a front wheel's ray";

            // The car's centre moving by up to a step, pushed about by other cars: mostly along the road,
            // sometimes into it or into a wall.
            const Vector3 centre = wheel + up * random.Range(0.2f, 0.9f);
            const Vector3 move = heading * Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.6f, 0.3f),
                                                   random.Range(-0.5f, 2.5f)};
            // A move of almost no length has no usable direction, and dividing by it would spoil
            // the ray.
            if (const float length = move.Length(); length > 0.01f) {
                const Ray along{centre, move / length};
                CastMemory copy = memory;
                EXPECT_TRUE(SameHit(physics.RaycastClosest(along, length, TrackMask, copy),
                                    physics.RaycastClosest(along, length, TrackMask)))
                    << "the centre's move";
            }

            // The box reaches 0.5 m below its centre. With the wheel 0.1 m above the road and no
            // further lift, its underside is 0.4 m under the surface, so overlaps with the ground
            // are tried as well as those with walls.
            const OrientedBox box(wheel + up * random.Range(0.0f, 0.8f), CarHalfExtents, heading);
            EXPECT_EQ(Overlapping(box, &memory), Overlapping(box)) << "the car's box";
            if (memory.clear.Contains(box.GetBounds())) ++boxesBesideNoWall;
        }
        // More than 200 of the 600 boxes must lie in the remembered clear space. Without this
        // check the test could pass with the shortcut hardly ever taken.
        EXPECT_GT(boxesBesideNoWall, PlacesOnEachTrack / 3) << "the shortcuts were tried";
        // The next track goes onto the same layer, so this one's colliders must be removed first.
        controller.Owner().DestroyNow();
    }
}

}  // namespace
}  // namespace velkor
