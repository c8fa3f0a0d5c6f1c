/*
 * Checks the way from a JSON palette to drawn track art. A palette holds kits of art objects,
 * sockets on the track refer to these by number, and a reload gathers the sockets into instanced
 * render calls, which are culled and drawn when a picture is taken. Some tests inspect the calls
 * through Reload, others count draws or read pixels after Shoot. Changes to a placed socket have
 * to be made before the calls are built.
 */
#include "engine/io/json.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/resources.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/sockets/art_kit.h"
#include "graphics/sockets/socket_render_feature.h"
#include "graphics/sockets/track.h"
#include "tests/engine/render/picture_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;

// The values are the keys of art_objs in the text below, so the two have to stay in the same
// order.
enum Art { Plain, Near, Pair, Loop, Bent, Unloadable };

// The entries mix spellings on purpose: flags as words, a position with two numbers, a sub-object
// without an art number. Number 3 lists itself as a sub-object, and number 5 has a blank mesh
// name.
constexpr const char* PaletteText = R"({"name": "test", "art_kits": {"0": {"name": "kit", "art_objs": {
    "0": {"mesh": "square", "material": "red", "use_lod": "yes"},
    "1": {"mesh": "square", "material": "red", "shadow": 1, "custom_cull": true, "cull_dist": 50},
    "2": {"sub_objs": [{"repeat": 2, "pos": [0, 1], "sca": [1, 1, 1], "lpos": [3, 0, 0]}, {"art": 0}]},
    "3": {"mesh": "square", "material": "red", "sub_objs": [{"repeat": 2, "art": 3, "sca": [1, 1, 1]}]},
    "4": {"mesh": "strip", "material": "bent"},
    "5": {"mesh": " ", "material": "red", "custom_cull": "FALSE"}}}}})";

class TrackArtTest : public PictureTest {
protected:
    TrackArtTest() {
        Resources& resources = Service<Resources>();
        resources.Register<Mesh>("square", Square);
        resources.Register<Mesh>("strip", Strip);
        resources.Register<Material>("red", [] { return materials::Unlit(Color::Red); });
        resources.Register<Material>("bent", [] {
            MaterialPtr material = materials::Lit(Color::Red);
            // The name is replaced on an otherwise ordinary lit material, so the art is drawn by
            // the shader of that name.
            material->shader.name = "bent";
            return material;
        });
        track.paletteFile = PaletteText;
        track.partitionSize = {10, 10, 10};
    }

    /// From the road's right edge to 2 m beyond it.
    static MeshPtr Strip() {
        Geometry strip;
        // Cut into eight quads, because a shader can bend a mesh only where it has vertices.
        for (float z = 0; z < 8; ++z) {
            strip.AddQuad({{1, 0, z}, Vector3::Up}, {{1, 0, z + 1}, Vector3::Up},
                          {{3, 0, z + 1}, Vector3::Up}, {{3, 0, z}, Vector3::Up});
        }
        return std::make_shared<Mesh>(std::move(strip));
    }

    // Returns the socket so that a test can set its repetition or jitter before anything is built
    // from it.
    SocketComponent& Place(int art, Vector3 position) {
        auto& socket = track.Owner().CreateChild("Socket").AddComponent<SocketComponent>();
        socket.art = art;
        socket.GetTransform().SetPosition(position);
        return socket;
    }

    /// Call by call.
    std::vector<std::vector<Vector3>> Reload() {
        // Rebuilds from the palette text and the sockets as they are now. Each inner list is one
        // render call, holding the positions of its instances.
        track.ReloadSocketBearer();
        std::vector<std::vector<Vector3>> calls;
        for (const SocketRenderCall& call : track.Sockets()->RenderStack().Calls()) {
            calls.emplace_back();
            for (const Instance& instance : call.GetInstances())
                calls.back().push_back(instance.transform.Translation());
        }
        return calls;
    }

    Track& track = SceneObject::Create("Track").AddComponent<Track>();
};

TEST_F(TrackArtTest, APaletteReadsLenientlyAndSurvivesARoundTrip) {
    const Palette palette(Json::Parse(PaletteText));
    EXPECT_TRUE(palette.TryGetArtObject(0, Plain)->useLOD);
    EXPECT_FALSE(palette.TryGetArtObject(0, Unloadable)->useCullDistance);
    EXPECT_EQ(palette.TryGetArtObject(0, Pair)->subObjects[0].position, Vector3(0, 1, 0));
    EXPECT_EQ(palette.TryGetArtObject(1, Plain), nullptr);

    // Equal output alone could hide a field that is lost both times, so two values are also read
    // from the copy.
    const Palette copy(Json::Parse(palette.Serialize().Dump()));
    EXPECT_EQ(copy.Serialize(), palette.Serialize());
    EXPECT_EQ(copy.TryGetArtObject(0, Near)->cullDistance, 50);
    EXPECT_EQ(copy.TryGetArtObject(0, Pair)->subObjects[0].repetitionPosition, Vector3(3, 0, 0));
}

TEST_F(TrackArtTest, AMalformedPaletteIsReportedAndLeavesTheArtAsItWas) {
    // There has to be some art beforehand, or keeping it could not be told from clearing it.
    Place(Plain, {});
    const auto before = Reload();
    for (const char* text : {"{", "[]", R"({"art_kits": []})", R"({"art_kits": {"one": {}}})",
                             R"({"art_kits": {"7": {}, "07": {}}})",
                             R"({"art_kits": {"0": {"art_objs": {"0": {"sub_objs": [{"pos": "up"}]}}}}})"}) {
        log.Clear();
        track.paletteFile = text;
        EXPECT_EQ(Reload(), before) << text;
        EXPECT_TRUE(log.Contains("palette is malformed")) << text;
    }
}

TEST_F(TrackArtTest, ATrackThatNeverLoadedGivesEmptyResults) {
    track.paletteFile.reset();
    track.segments = {TrackSegment::After({}, 50)};
    StripMesh mesh;
    EXPECT_EQ(track.GetTrackMesh(2, 1, {}, false, mesh, 5), 0);
    EXPECT_TRUE(track.GetWaypoints(1).positions.empty());

    // Setting the text is enough: the same calls now load the track without an explicit reload.
    track.paletteFile = PaletteText;
    EXPECT_EQ(track.GetTrackMesh(2, 1, {}, false, mesh, 5), 50);
    EXPECT_EQ(track.GetWaypoints(1).positions.size(), 50u);
}

TEST_F(TrackArtTest, SocketsRepeatNestAndSkipWhatCannotBeDrawn) {
    Place(Pair, {0, 0, 2});
    // Three sockets that add nothing: an inactive one, one whose mesh cannot be loaded and one
    // whose number is not in the kit.
    Place(Plain, {}).Owner().SetActive(false);
    Place(Unloadable, {});
    Place(99, {});
    // The first sub-object names no art and gets number 0. It starts at (0, 0, 2) + (0, 1, 0) and
    // repeats 3 further along x. The second gives neither a repeat nor a scale and draws nothing.
    EXPECT_THAT(Reload(), ElementsAre(ElementsAre(Vector3(0, 1, 2), Vector3(3, 1, 2))));

    Place(Loop, {100, 0, 0});
    // The object is drawn once for itself, and the nested copies are refused with a log line.
    EXPECT_EQ(Reload().back().size(), 1u);
    EXPECT_TRUE(log.Contains("contains itself"));
}

TEST_F(TrackArtTest, JitterIsTheSameForEveryRepetitionAndEveryReload) {
    SocketComponent& row = Place(Plain, {});
    row.repeat = 2;
    row.repetitionPosition = {0, 0, 1};
    row.randomPosition = {1, 0, 0};
    const auto calls = Reload();
    EXPECT_NE(calls[0][0].x, 0);
    // The offset belongs to the socket, not to the instance, so the second copy is exactly one
    // step ahead of the first.
    EXPECT_EQ(calls[0][1], calls[0][0] + Vector3::Forward);
    EXPECT_EQ(Reload(), calls);
}

TEST_F(TrackArtTest, CallsGoByCellAndShadowModeAndHoldNoMoreThanTheirLimit) {
    // Cells are centred on multiples of 10: 14.9 falls in cell 1 and 15.1 in cell 2. 25 lies on
    // the border, and 2.5 rounds to the even 2.
    for (const float x : {14.9f, 15.1f, 25.0f}) Place(Plain, {x, 0, 0});
    Place(Near, {14, 0, 0}).repeat = 600;
    std::vector<std::size_t> sizes;
    for (const auto& call : Reload()) sizes.push_back(call.size());
    // Near shares cell 1 with the first square but has its own shadow mode, hence its own call.
    // That call stops at 512 of the 600 instances, and the remaining 88 get no call of their own.
    EXPECT_THAT(sizes, ElementsAre(1, 512, 2));
}

TEST_F(TrackArtTest, TheQualityTierChoosesCoarseMeshesAndScalesCullDistances) {
    Service<QualityDataConfig>().StartQualitySystem(0);
    Place(Plain, {0, 0, 5});  // has no coarse mesh
    Place(Near, {0, 0, 60});
    Shoot();
    EXPECT_EQ(window.Statistics().drawCalls, 0);
    Service<QualityDataConfig>().ChangeQualityUnsafe(4);
    Shoot();
    EXPECT_EQ(window.Statistics().drawCalls, 1);
    // Both sockets have a call, though just one was drawn. Culling happens at drawing time and
    // leaves the calls in place.
    EXPECT_EQ(Reload().size(), 2u);
}

TEST_F(TrackArtTest, ArtIsCulledForWhicheverCameraIsTheMainOneNow) {
    Place(Plain, {0, 0, -5});
    Shoot();
    EXPECT_EQ(window.Statistics().drawCalls, 0);

    // The first camera is turned off before the tagged one takes over. A camera remembered from
    // the first shot would still look away from the square.
    camera.SetEnabled(false);
    auto& rear = SceneObject::Create("Rear").AddComponent<Camera>();
    rear.Owner().SetTag(Camera::MainTag);
    rear.GetTransform().SetEulerAngles({0, 180, 0});
    Shoot();
    EXPECT_EQ(window.Statistics().drawCalls, 1);
}

TEST_F(TrackArtTest, TheRenderPassDrawsTheSamePictureAndNeverAsWell) {
    Place(Plain, {0, 0, 5});
    Service<RenderScene>().features.push_back(std::make_shared<SocketRenderFeature>());
    for (const bool isDirect : {true, false}) {
        track.useDrawInstanced = isDirect;
        Shoot();
        EXPECT_EQ(ColorAt({0, 0, 5}), Color::Red);
        // With the feature installed there are two ways to draw. One draw for either setting shows
        // that they never both run.
        EXPECT_EQ(window.Statistics().drawCalls, 1);
    }
}

TEST_F(TrackArtTest, TheShaderBendsArtAlongTheSameFramesAsTheRoad) {
    // The ends are 28 apart while the strip is 8 long, so to be seen at t = 0.05 and at 0.95 it
    // has to be stretched over the whole segment.
    track.segments = {{.startCurvature = 1100,
                       .endPosition = {20, 0, 20},
                       .endAngle = 90,
                       .endCurvature = 1100,
                       .startTilt = 20,
                       .endTilt = 20,
                       .startWidth = 3,
                       .endWidth = 5}};
    Place(Bent, {}).isInSegment = true;
    camera.GetTransform().SetPose({10, 32, 8}, Quaternion::Euler(90, 0, 0));
    Shoot();

    const auto [p0, p1, p2, p3] = track.segments[0].Bezier();
    const CubicBezierKD<TrackBezierCoords> curve(p0, p1, p2, p3);
    for (const float t : {0.05f, 0.5f, 0.95f}) {
        // Goes sideways in the curve's own frame, tilt included. The width there counts from the
        // middle to the edge, so where it is 3 a distance of 1 looks at x = 4.
        const auto beyondEdge = [&](float metres) {
            return ColorAt(curve.BezierToWorldSpaceCanon(t).MultiplyPoint(
                               {curve.GetPoint(t).width + metres, 0, 0}))
                .r;
        };
        EXPECT_GT(beyondEdge(1), 0.3f) << t;
        // The strip covers 0 to 2 beyond the edge, so neither the road side nor the far side may
        // show red.
        EXPECT_EQ(beyondEdge(-0.6f) + beyondEdge(2.6f), 0) << t;
    }
}

TEST_F(TrackArtTest, AKitOfCreatorsPrefersTheLastOfTwinsAndItsLookUpTheFirst) {
    ArtKit kit;
    // Neither creator sets a number, so both claim 0.
    for (int twin = 0; twin < 2; ++twin) {
        auto& creator = SceneObject::Create("Creator").AddComponent<ArtObjectCreator>();
        creator.baseMesh = Square();
        kit.artObjectsSerialized.emplace_back(&creator);
    }
    EXPECT_EQ(kit.QuitArt().TryGetArtObject(0)->mesh, kit.artObjectsSerialized[1]->baseMesh);
    EXPECT_EQ(kit.TryGetArtObject(0)->mesh, kit.artObjectsSerialized[0]->baseMesh);
}

}  // namespace
}  // namespace velkor
