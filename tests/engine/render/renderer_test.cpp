/*
 * Draws small scenes through the whole renderer and checks the colours at chosen points, and in
 * places the number of draw calls. Each test places squares, lights, cameras or effects, calls
 * Shoot, and reads the result with ColorAt or straight from the picture. Colours show what was
 * drawn and in what order, while the draw call count shows what was culled or batched. Expected
 * points are picked to lie clearly inside or outside a shape, so edges do not decide a result.
 */
#include "engine/render/effects/debug_draw.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/effects/polyline.h"
#include "engine/render/effects/trail.h"
#include "engine/render/scene/instanced_group.h"
#include "engine/render/scene/reflection_probe.h"
#include "engine/render/scene/render_scene.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"
#include "engine/window/image_files.h"
#include "tests/engine/render/picture_test_base.h"

namespace velkor {
namespace {

using RendererTest = PictureTest;

TEST_F(RendererTest, NearHidesFarBackFacesAreDroppedAndBlendingComesLast) {
    // Added first although it must be drawn last: if objects were drawn in the order they were
    // added, the red square would cover it.
    AddSquare(materials::Unlit(Color::Blue.WithAlpha(0.5f), nullptr, Blend::Alpha), {0.5f, 0, 3}, 0.5f);
    AddSquare(materials::Unlit(Color::Red), {0, 0, 5}, 3);
    AddSquare(materials::Unlit(Color::Green), {0, 0, 9}, 9);
    // Turned half round, nearest to the camera and large, so it would hide the other squares if
    // its back were drawn.
    AddSquare(materials::Unlit(Color::White), {0, 0, 2}, 9, {0, 180, 0});
    for (const int level : {0, RenderScene::MaxQualityLevel}) {
        Service<RenderScene>().qualityLevel = level;
        Shoot();
        EXPECT_EQ(ColorAt({-1, 0, 5}), Color::Red);
        // The red square reaches 1.5 from the middle at a distance of 5, which covers 2.7 at a
        // distance of 9, so a point 4 away shows the green behind it.
        EXPECT_EQ(ColorAt({-4, 4, 9}), Color::Green);
        // Half of the red stays under half of the blue, so both channels come to 0.5.
        EXPECT_NEAR(ColorAt({0.5f, 0, 3}).r, 0.5f, 0.01f);
        EXPECT_NEAR(ColorAt({0.5f, 0, 3}).b, 0.5f, 0.01f);
    }
}

TEST_F(RendererTest, AnImageIsShownUprightAndEditsReachThePicture) {
    // A blue picture whose upper left quarter is red, which tells upright from flipped.
    const auto image = RasterizeSvg(
        R"(<svg width="2" height="2"><rect width="2" height="2" fill="#00f"/><rect width="1" height="1" fill="#f00"/></svg>)",
        8, 0);
    ASSERT_TRUE(image && image->height == 8);
    const auto texture = std::make_shared<Texture>(*image);
    MeshDrawable& square = AddSquare(materials::Unlit(Color::White, texture), {0, 0, 5}, 4);
    Shoot();
    // The square spans -2 to 2, so this is the middle of its upper left quarter.
    EXPECT_EQ(ColorAt({-1, 1, 5}), Color::Red);
    EXPECT_EQ(ColorAt({-1, -1, 5}), Color::Blue);

    // Texels of pure white leave the tint alone to decide the colour, so seeing green proves that
    // both edits arrived.
    std::ranges::fill(texture->EditTexels(), std::byte{255});
    square.EditProperties().Set("_BaseColor", Color::Green);
    Shoot();
    EXPECT_EQ(ColorAt({-1, 1, 5}), Color::Green);
    EXPECT_FALSE(DecodeImage("not a picture"));
}

TEST_F(RendererTest, TheSunLightsWhatFacesItAndFogGrowsWithDistance) {
    Sun& sun = SceneObject::Create("Sun").AddComponent<Sun>();
    sun.sky = {.horizon = Color::Blue, .glow = Color::Clear, .fogStart = 10, .fogEnd = 400};
    const Vector3 places[] = {{-2, 0, 5}, {0, 0, 100}, {120, 0, 300}};
    // The size grows with the distance, to 0.5, 10 and 30, so that the three squares look equally
    // large.
    for (const Vector3 place : places) AddSquare(materials::Lit(Color::Red), place, place.z * 0.1f);
    AddSquare(materials::Glossy(Color::Green, 0.5f, 0), {0, -2, 5});
    Shoot();
    // At a distance of 5 the square is nearer than the fog's start at 10, so no blue of the
    // horizon may mix in.
    EXPECT_EQ(ColorAt(places[0]).b, 0.0f);
    EXPECT_GT(ColorAt(places[1]).b, 0.2f);
    EXPECT_GT(ColorAt(places[2]).b, ColorAt(places[1]).b + 0.2f);
    EXPECT_GT(ColorAt({0, 2, 5}).b, 0.8f) << "the sky";

    const Color matt = ColorAt(places[0]), glossy = ColorAt({0, -2, 5});
    // Half a turn takes the sunlight off the faces that look towards -z, so both the matt and the
    // glossy square must darken.
    sun.GetTransform().SetEulerAngles({0, 180, 0});
    Shoot();
    EXPECT_LT(ColorAt(places[0]).r, matt.r - 0.2f);
    EXPECT_LT(ColorAt({0, -2, 5}).g, glossy.g - 0.2f);
}

TEST_F(RendererTest, CullingDropsOnlyWhatCannotBeSeen) {
    // It spans x from 3.5 to 7.5, so its left edge is in view and is checked at 3.7.
    AddSquare(materials::Unlit(Color::Red), {5.5f, 0, 5}, 4);  // its middle is out of the picture
    AddSquare(materials::Unlit(), {0, 0, -5});
    AddSquare(materials::Unlit(), {0, 0, 50}).cullDistance = 40;
    // Layer 3 is bit 8 of a mask, and the camera's mask of 1 admits layer 0 alone.
    AddSquare(materials::Unlit(), {0, 0, 5}).Owner().SetLayer(3);
    camera.layerMask = 1;
    Shoot();
    EXPECT_EQ(ColorAt({3.7f, 0, 5}), Color::Red);
    // The squares behind the camera, beyond their cull distance and on the other layer must cost
    // no call, which leaves the red one.
    EXPECT_EQ(window.Statistics().drawCalls, 1);
}

TEST_F(RendererTest, AGroupIsOneCallAndFollowsItsMembers) {
    auto& group = SceneObject::Create("Group").AddComponent<InstancedGroup>();
    const MaterialPtr material = materials::Unlit(Color::Red);
    // AddSquare builds a new mesh for each square, so the members share a material but not a mesh
    // object.
    MeshDrawable& left = AddSquare(material, {-2, 0, 5});
    group.Add(left);
    group.Add(AddSquare(material, {2, 0, 5}));
    Shoot();
    EXPECT_EQ(ColorAt({-2, 0, 5}), Color::Red);
    EXPECT_EQ(window.Statistics().drawCalls, 1);
    // The group is not told of this; it has to notice that a member is gone and go on drawing the
    // other.
    left.Owner().Destroy();
    Shoot();
    EXPECT_EQ(ColorAt({-2, 0, 5}), Color::Black);
    EXPECT_EQ(ColorAt({2, 0, 5}), Color::Red);
}

TEST_F(RendererTest, StackedCamerasAndThenTheOverlayDrawOverTheScene) {
    AddSquare(materials::Unlit(Color::Red), {0, 0, 2}, 9);
    // It lies behind the red square and is on layer 1, which is bit 2, the stacked camera's mask.
    // It can show only if that camera draws over what the first one left.
    AddSquare(materials::Unlit(Color::Green), {0, 0, 9}, 3).Owner().SetLayer(1);
    auto& stacked = SceneObject::Create("Stacked").AddComponent<Camera>();
    stacked.kind = CameraKind::Overlay;
    stacked.layerMask = 2;
    camera.stack = {&stacked};
    const Subscription overlay = Service<RenderScene>().DrawingOverlay.Subscribe([](CommandBuffer& commands) {
        // The square drawn next is far larger than this, so the scissor alone limits it to a
        // corner of 10 by 10 pixels.
        commands.SetScissor(Rect{0, 0, 10, 10});
        commands.Draw({Square(), std::make_shared<Material>(Shader::Overlay("overlay")),
                       Matrix4::Trs({}, {}, {99, 99, 1})});
    });
    Shoot();
    EXPECT_EQ(ColorAt({0, 0, 9}), Color::Green);
    // The corner is at the bottom left: row 115 of 120 lies within its 10 rows, and column 15 in
    // the next check lies outside its 10 columns.
    EXPECT_EQ(picture.At(5, picture.height - 5).ToColor(), Color::White);
    EXPECT_EQ(picture.At(15, picture.height - 5).ToColor(), Color::Red);
}

TEST_F(RendererTest, ACameraDrawsIntoATextureThatAnotherShows) {
    auto& filming = SceneObject::Create("Filming").AddComponent<Camera>();
    // With several samples a pixel, the result must be resolved before the square can read it as a
    // texture.
    filming.target = std::make_shared<Texture>(TextureShape{.width = 16, .height = 16, .samples = 4});
    filming.background = Color::Yellow;
    // No layer is filmed, so the texture holds the background alone and the square never appears
    // in the picture it shows.
    filming.layerMask = 0;
    AddSquare(materials::Unlit(Color::White, filming.target), {0, 0, 5});
    Shoot();
    EXPECT_EQ(ColorAt({0, 0, 5}), Color::Yellow);
}

TEST_F(RendererTest, ALensShiftSlidesThePictureAndScreenPointsFollow) {
    AddSquare(materials::Unlit(Color::Red), {0, 0, 5}, 0.5f);
    camera.lensShift = {0.25f, 0};
    Shoot();
    // A shift of 0.25 moves the picture by a quarter of its 160 pixels, so the middle goes from
    // column 80 to 40.
    EXPECT_EQ(picture.At(40, 60).ToColor(), Color::Red);
    EXPECT_LT(Distance(camera.ScreenToWorld(camera.WorldToScreen({1, 2, 7})), {1, 2, 7}), 1e-4f);
}

TEST_F(RendererTest, AProbeIsBakedOnlyOnTheUpperLevels) {
    auto& probe = SceneObject::Create("Probe").AddComponent<ReflectionProbe>();
    // Behind the main camera, so a draw call counted below comes from baking the probe and not
    // from the picture.
    AddSquare(materials::Unlit(), {0, 0, -5});
    probe.GetTexture();
    Shoot();
    EXPECT_EQ(probe.GetTexture(), nullptr);
    Service<RenderScene>().qualityLevel = RenderScene::MaxQualityLevel;
    Shoot();
    EXPECT_NE(probe.GetTexture(), nullptr);
    EXPECT_EQ(window.Statistics().drawCalls, 1) << "the one face that sees the square";
}

TEST_F(RendererTest, EffectsThatShareAMaterialAreOneCallAndDieAway) {
    const MaterialPtr material = materials::Unlit(Color::Red, nullptr, Blend::Alpha);
    SceneObject& mover = SceneObject::Create("Mover");
    mover.GetTransform().SetPosition({-2, 0, 5});
    auto& sparks = mover.AddComponent<ParticleEmitter>(
        ParticleSettings{.material = material, .loops = false, .burst = 3, .lifetime = {0.5f}});
    auto& trail = mover.AddComponent<Trail>(material);
    trail.liesFlat = false;
    trail.lifetime = 0.5f;
    // Its points are places in the world: the line is checked around x = 0 although its object
    // ends up at x = 2.
    mover.AddComponent<Polyline>(material).points = {{-1, 1, 2}, {1, 1, 2}};
    sparks.Play();
    Step();
    // The sparks were let out at the old place and the move draws the trail across, so the points
    // checked below meet the sparks, the trail and the line in turn.
    mover.GetTransform().SetPosition({2, 0, 5});
    Shoot();
    for (const Vector3 point : {Vector3{-2.3f, 0.3f, 5}, {1, 0, 5}, {0, 1, 2}})
        EXPECT_EQ(ColorAt(point), Color::Red);
    EXPECT_EQ(window.Statistics().drawCalls, 1);

    // Without this the trail could go on adding points, and the count would not have to fall to
    // zero.
    trail.isEmitting = false;
    // Outlasts the lifetimes of 0.5 seconds.
    Run(1.1);
    EXPECT_EQ(sparks.ParticleCount() + trail.PointCount(), 0);
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(RendererTest, LinesOfSeveralMaterialsKeepTheirOwnBatchesAsTheyComeAndGo) {
    const std::array<Color, 3> colors{Color::Red, Color::Green, Color::Blue};
    std::vector<Polyline*> lines;
    for (int i = 0; i < 3; ++i) {
        // The lines stand at heights 1, 0 and -1. With a width of 0.5 they do not overlap, so each
        // has a point of its own to check.
        const auto height = static_cast<float>(1 - i);
        auto& line = SceneObject::Create("Line").AddComponent<Polyline>(
            materials::Unlit(colors[i], nullptr, Blend::Alpha));
        line.width = 0.5f;
        line.points = {{-1, height, 5}, {1, height, 5}};
        lines.push_back(&line);
    }
    // Which lines show in each frame, so that batches begin in another order or with a new material.
    for (const std::string_view shown : {"r", "gb", "rgb", "b", "rg"}) {
        const auto shows = [&](int i) { return shown.find("rgb"[i]) != std::string_view::npos; };
        for (int i = 0; i < 3; ++i) lines[i]->SetEnabled(shows(i));
        Shoot();
        for (int i = 0; i < 3; ++i) {
            const Color seen = ColorAt({0, static_cast<float>(1 - i), 5});
            if (shows(i)) {
                EXPECT_EQ(seen, colors[i]) << shown << " " << i;
            } else {
                EXPECT_EQ(Brightness(seen), 0.0f) << shown << " " << i;
            }
        }
    }
}

TEST_F(RendererTest, ADebugCubeShowsItsEdgesUntilItsTimeIsUp) {
    // Narrow enough for a line to cover whole pixels of so small a picture.
    camera.fieldOfView = 10.0f;
    // The cube reaches 1 each way from its middle, so its near face is at z = 19 with edges at x
    // and y of -1 and 1.
    DebugDraw::DrawCube(Color::Red, 0.5f, {}, Vector3::One, {0, 0, 20});
    Shoot();
    for (const Vector3 edge : {Vector3{0, 1, 19}, {0, -1, 19}, {-1, 0, 19}, {1, 0, 19}})
        EXPECT_EQ(ColorAt(edge), Color::Red);
    // The middle of the near face stays black because only edges are drawn.
    EXPECT_EQ(Brightness(ColorAt({0, 0, 19})), 0.0f);

    Run(0.5);
    Shoot();
    EXPECT_EQ(Brightness(ColorAt({0, 1, 19})), 0.0f);
}

}  // namespace
}  // namespace velkor
