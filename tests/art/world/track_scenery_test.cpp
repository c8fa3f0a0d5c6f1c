/*
 * Dresses the library's tracks with scenery and checks the result in rendered pictures and in the
 * scene's objects. Tests fetch a track, dress it, look along it or walk its sockets, and then
 * destroy the scenery root before the next one. The landscape is also built on its own, to compare
 * its heights and clearances with the track. Palettes are read directly from content, so an entry
 * that no track happens to place is checked as well.
 */
#include "art/world/track_scenery.h"

#include <set>

#include "art/world/landscape.h"
#include "art/world/scenery_assets.h"
#include "art/world/scenery_theme.h"
#include "engine/core/random.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/resources.h"
#include "graphics/crowd/audience_manager.h"
#include "graphics/lighting/track_probes.h"
#include "graphics/quality/quality_listeners.h"
#include "graphics/sockets/socket_bearer.h"
#include "graphics/sockets/track.h"
#include "race/trackside/start_lights_controller.h"
#include "tests/engine/render/picture_test_base.h"
#include "track/track_library.h"

namespace velkor {
namespace {

/// Leaves the rest of the frame's 150 to the cars and the HUD.
constexpr int DrawCallBudget = 65;

class TrackSceneryTest : public PictureTest {
protected:
    // The magenta background marks the gaps: a pixel of exactly that colour is one that nothing
    // was drawn over.
    TrackSceneryTest() : PictureTest(320, 180) { camera.background = Color::Hex(0xFF00FF); }

    void LookAlong(const BuiltTrack& track, float distance) {
        const TrackPose pose = track.PoseAt(distance);
        camera.GetTransform().SetPose(pose.position + Vector3::Up * 2.6f, pose.rotation);
    }
    // Each call shoots a new picture, so the count and the window's statistics read after it
    // belong to the current view.
    int CountPixels(const std::function<bool(Pixel)>& matches) {
        return std::ranges::count_if(Shoot().pixels, matches);
    }
};

TEST_F(TrackSceneryTest, EveryTrackShowsItsRoadAllTheWayRoundWithinBudget) {
    StartRenderQuality(0);
    for (const std::string& name : TrackLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto track = Service<TrackLibrary>().Get(name);
        // This is a copy of the shared generator. If dressing the track drew even one number from
        // the shared one, the two would differ in the comparison below.
        Random before = Service<Random>();
        const TrackScenery scenery = DressTrack(*track);
        Shoot();
        EXPECT_EQ(Service<Random>().NextBits(), before.NextBits());
        EXPECT_GT(scenery.audience->peopleArray.size(), 400u);
        EXPECT_NEAR(scenery.probes->TrackLength(), track->length, 45);
        for (const SocketRenderCall& call : scenery.art->Sockets()->RenderStack().Calls()) {
            EXPECT_LT(call.GetInstances().size(), SocketRenderCall::BufferMaxSize)
                << "art may have been dropped";
        }

        // Views are taken every 170 units round the track, so a gap in one stretch is not hidden
        // by a sound start.
        for (float distance = 20; distance < track->length; distance += 170) {
            LookAlong(*track, distance);
            EXPECT_EQ(CountPixels([&](Pixel pixel) { return pixel == Pixel::From(camera.background); }), 0);
            // The spot 12 units ahead should look like road: neither very dark nor bright, with
            // red and green nearly equal. Grass or sand lying over it would be likely to fail.
            const Color road = ColorAt(track->PoseAt(distance + 12).position);
            EXPECT_TRUE(Brightness(road) > 0.12f && Brightness(road) < 0.55f &&
                        std::abs(road.r - road.g) < 0.1f)
                << distance;
            EXPECT_LE(window.Statistics().drawCalls, DrawCallBudget);
        }
        // Destroyed at once, so that this track's scenery is not in the next track's pictures or
        // draw calls.
        scenery.root->DestroyNow();
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(TrackSceneryTest, NeitherLandNorArtIntrudesOnAnyTrack) {
    for (const std::string& name : TrackLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto track = Service<TrackLibrary>().Get(name);
        const Landscape landscape(*track, LoadSceneryTheme(track->layout));
        for (const TrackSample& sample : track->samples) {
            for (const Vector3 ground :
                 {sample.WallFoot(TrackSide::Left), sample.position, sample.WallFoot(TrackSide::Right)}) {
                // The land must lie strictly below the road at its middle and at the foot of both
                // walls. At equal height the two surfaces would fight for the same pixels.
                ASSERT_LT(landscape.HeightAt(ground.Xz()), ground.y) << sample.distance;
            }
        }
        const TrackScenery scenery = DressTrack(*track);
        for (const SocketComponent* socket : scenery.root->GetComponentsInChildren<SocketComponent>()) {
            // Art that belongs to a track segment may stand on or by the road, so only the
            // free-standing pieces need clearance.
            if (socket->isInSegment) continue;
            ASSERT_GT(landscape.ApproachFrom(socket->GetTransform().Position().Xz()).clearance, 0)
                << socket->art;
        }
        scenery.root->DestroyNow();
    }
}

TEST_F(TrackSceneryTest, EachTrackHasALandmarkThatTheOthersOfItsThemeLack) {
    const auto landmarksOf = [](std::string_view name) {
        const TrackScenery scenery = DressTrack(*Service<TrackLibrary>().Get(std::string(name)));
        std::set<int> arts;
        // Only art of the landscape kit is gathered, since the same number in another kit would
        // mean a different object.
        for (const SocketComponent* socket : scenery.root->GetComponentsInChildren<SocketComponent>())
            if (socket->kit == static_cast<int>(SceneryKit::Landscape)) arts.insert(socket->art);
        scenery.root->DestroyNow();
        return arts;
    };
    // The lighthouse, the observatory, the school's tower; the rock arch, the water tower; the television
    // tower, the big wheel.
    for (const auto& [first, firstLandmark, second, secondLandmark] :
         {std::tuple{"seaview", 6, "pinecrest", 9},
          {"academy", 10, "seaview", 6},
          {"pinecrest", 9, "academy", 10},
          {"red_mesa", 7, "dust_bowl", 5},
          {"metro_arena", 6, "neon_loop", 7}}) {
        // Each pair is checked both ways: a landmark must be present on its own track and absent
        // from the other. The first three pairs form a ring, so seaview, pinecrest and academy are
        // each compared with both of the others.
        const std::set<int> firsts = landmarksOf(first), seconds = landmarksOf(second);
        EXPECT_TRUE(firsts.contains(firstLandmark) && !seconds.contains(firstLandmark)) << first;
        EXPECT_TRUE(seconds.contains(secondLandmark) && !firsts.contains(secondLandmark)) << second;
    }
}

TEST_F(TrackSceneryTest, EveryPaletteNamesOnlyAssetsThatExist) {
    RegisterSceneryAssets();
    for (const std::string& file : Content::List("palettes")) {
        const Json palette = Json::Parse(Content::Read(file));
        for (const auto& kit : palette["art_kits"].Members()) {
            for (const auto& [id, json] : kit.value["art_objs"].Members()) {
                for (const bool isCoarse : {false, true}) {
                    // The entry is read afresh for each level of detail, so a mesh found for the
                    // fine one cannot stand in for a missing coarse one.
                    ArtObject art = ArtObject::Read(json);
                    art.LoadAssets(isCoarse);
                    // An entry without a mesh path has nothing to load and passes. With a path,
                    // both the mesh and the material must be found.
                    EXPECT_TRUE(art.meshPath.empty() || (art.mesh && art.material))
                        << file << ": " << art.name;
                }
            }
        }
    }
}

TEST_F(TrackSceneryTest, OnTheTopTierTheLightsCountDownTheCrowdMovesAndProbesBake) {
    StartRenderQuality(4);
    const auto track = Service<TrackLibrary>().Get("seaview");
    const TrackScenery scenery = DressTrack(*track);
    LookAlong(*track, -12);
    const auto isLampRed = [](Pixel pixel) { return pixel.r == 255 && pixel.g < 90 && pixel.b < 90; };
    // The view may hold some lamp-like red already, so the later counts are compared with this one
    // and not with zero.
    const int unlit = CountPixels(isLampRed);
    scenery.startLights->StartCountDown(3);
    // After 2.5 seconds the count of 3 is still running and the lamps are lit. One more second
    // makes 3.5, when they must be out again.
    Run(2.5);
    EXPECT_GT(CountPixels(isLampRed), unlit + 100);
    Run(1);
    EXPECT_LT(CountPixels(isLampRed), unlit + 20);

    const Vector3 seat = scenery.audience->peopleArray[30]->GetTransform().Position();
    camera.GetTransform().SetPosition(track->PoseAt(0).position + Vector3::Up * 4);
    camera.GetTransform().LookAt(seat);
    // The narrow field of view enlarges the people round the seat, so that a small movement
    // changes pixels.
    camera.fieldOfView = 10;
    const Image first = Shoot();
    // The camera stays put between the two pictures, so a difference can come only from something
    // moving in the scene.
    Run(0.2);
    EXPECT_NE(Shoot().pixels, first.pixels);

    ReflectionProbe& probe = *(*scenery.probes)[0].probe;
    // The texture held before the bake is kept for comparison. Drawing a frame must then have
    // replaced it with another.
    const TexturePtr fallback = probe.GetTexture();
    Shoot();
    EXPECT_TRUE(fallback && probe.GetTexture() != fallback);
}

}  // namespace
}  // namespace velkor
