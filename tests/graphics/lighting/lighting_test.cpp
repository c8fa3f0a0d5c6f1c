/*
 * Checks lighting helpers by call order, by plain geometry, by rendered pixels and by the probe
 * objects they create. The picture tests put squares at known world points, shoot, and read the
 * colour back at the same points. Keywords and quality levels live in the shared RenderScene, so a
 * test sets them there before it shoots.
 */
#include "engine/render/scene/render_scene.h"
#include "engine/render/scene/sun.h"
#include "graphics/command_buffer_service.h"
#include "graphics/lighting/post_fog.h"
#include "graphics/lighting/probes_generator.h"
#include "graphics/lighting/shadow_probe.h"
#include "graphics/lighting/track_probes.h"
#include "tests/engine/render/picture_test_base.h"

namespace velkor {
namespace {

using LightingTest = PictureTest;
using ProbesTest = WorldTest;

// Writes its name and the phase into a shared string on each call, so that the string shows the
// order of calls. An event refers to this object by address, so the object has to outlive its use
// by the service. An event made anew by In counts as the same one, which is how Unregister finds
// it.
struct Participant {
    template <char Phase>
    void Note(std::string_view, const std::shared_ptr<CommandBuffer>&) {
        *calls += {name, Phase, ' '};
    }
    template <char Phase>
    CommandBufferEvent In() {
        return CommandBufferEvent::Of<&Participant::Note<Phase>>(this);
    }

    char name;
    std::string* calls;
};

TEST(CommandBufferServiceTest, RunsPhaseByPhaseAndRemovesOnlyWhatIsNamed) {
    std::string calls;
    Participant p{'p', &calls}, q{'q', &calls};
    CommandBufferService service;
    service.Register("tag", p.In<'1'>(), p.In<'2'>(), p.In<'3'>());
    calls.clear();
    // Registering runs the phases by itself, including those of earlier participants: first
    // phases, then second, then third. The empty event leaves q out of the third.
    service.Register("tag", q.In<'1'>(), q.In<'2'>(), {});
    EXPECT_EQ(calls, "p1 q1 p2 q2 p3 ");
    calls.clear();
    // p loses its second phase but keeps the other two, and naming q's third, which was never
    // registered, changes nothing. This call and the update of another tag add up to a single run.
    service.Unregister("tag", {}, p.In<'2'>(), q.In<'3'>());
    service.Update("another");
    EXPECT_EQ(calls, "p1 q1 q2 p3 ");
}

TEST(ShadowBoxTest, HoldsEveryCornerAndTouchesOneOnEachAxis) {
    const Matrix4 box = Matrix4::Trs({5, 1, -3}, Quaternion::Euler(0, 20, 0), {40, 6, 25});
    for (float yaw = 7; yaw < 360; yaw += 45) {
        const auto fit =
            ShadowProbe::GetBestFitDirectionAlignedBox(box, Quaternion::Euler(35, yaw, 0) * Vector3::Forward);
        Vector3 reach;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of corner pick the sides of a unit cube: 5 is binary 101, which gives x =
            // 0.5, y = -0.5, z = 0.5.
            const Vector3 point =
                box.MultiplyPoint({(corner & 1) - 0.5f, (corner >> 1 & 1) - 0.5f, (corner >> 2) - 0.5f});
            // Keeps the farthest corner along each axis of the fitted box. This must equal scale,
            // which therefore holds half sizes: a larger reach would stick out of the box, a
            // smaller one would leave a gap.
            reach = Max(reach, Abs(fit.rotation.Inverse() * (point - fit.position)));
        }
        EXPECT_LT(Distance(reach, fit.scale), 0.01f) << yaw;
    }
}

TEST_F(LightingTest, AShadowDarkensTheGroundUnderAnObjectUntilTheProbeIsDisabled) {
    Sun& sun = SceneObject::Create("Sun").AddComponent<Sun>();
    sun.GetTransform().SetEulerAngles({60, 70, 0});
    const MaterialPtr ground = materials::Lit(Color::Grey);
    ground->keywords.Set("_SHADOWED");
    AddSquare(ground, {}, 40, {90, 0, 0});
    // The box is 12 deep and centred on the origin, so it ends at z = 6 and a point at z = 15 gets
    // no shadow from it.
    const Vector3 shaded{1, 0, 2}, sunny{-3, 0, 2}, beyondTheBox{0, 0, 15};
    // The square stands 4 back along the light from the shaded point, so its shadow is centred
    // there. That puts it 4 x sin 60 = 3.5 up, still within the box, which reaches 5.
    AddSquare(materials::Lit(), shaded - sun.GetTransform().Forward() * 4, 2, {90, 0, 0});
    camera.GetTransform().SetPose({0, 3, -8}, Quaternion::Euler(10, 0, 0));
    SceneObject& box = SceneObject::Create("Box");
    box.GetTransform().SetLocalScale({12, 10, 12});
    auto& probe = box.AddComponent<ShadowProbe>(&sun);

    for (const bool isFiltered : {false, true}) {
        Service<RenderScene>().keywords.Set("_GRADIENT", isFiltered);
        Shoot();
        EXPECT_LT(Brightness(ColorAt(shaded)), Brightness(ColorAt(sunny)) - 0.1f);
        EXPECT_EQ(ColorAt(beyondTheBox), ColorAt(sunny));
    }
    probe.SetEnabled(false);
    Shoot();
    EXPECT_EQ(ColorAt(shaded), ColorAt(sunny));
}

TEST_F(LightingTest, PostFogGrowsWithDistanceAndThinsWithHeight) {
    const Vector3 near{-2, 0, 8}, far{0, 0, 60}, high{0, 25, 55};
    // The size grows with z, so each square looks about equally large: 0.8 at 8 and 6 at 60.
    for (const Vector3 place : {near, far, high})
        AddSquare(materials::Unlit(Color::Black), place, place.z * 0.1f);
    PostFogFeature::Install();
    auto& fog = SceneObject::Create("Fog").AddComponent<PostFog>();
    fog.density = 0.02f;
    fog.heightFalloff = 5;
    // Shot before the fog is turned on, to show that an installed feature alone leaves the picture
    // unchanged.
    Shoot();
    EXPECT_EQ(ColorAt(far), Color::Black);

    fog.on = true;
    for (const int level : {0, RenderScene::MaxQualityLevel}) {
        Service<RenderScene>().qualityLevel = level;
        Shoot();
        // The formula used for the far square would give 0.15 at a distance of 8, so exact black
        // shows that fog spares what is near.
        EXPECT_EQ(ColorAt(near), Color::Black);
        EXPECT_NEAR(ColorAt(far).r, 1 - std::exp(-0.02f * 60), 0.03f);
        // With the eye at the origin the square is 60.4 away. Density that falls by e every 5
        // units of height averages 5 / 25 of its full value on the way up to 25, so 1 - exp(-0.02
        // x 60.4 x 0.2) = 0.21.
        EXPECT_NEAR(ColorAt(high).r, 0.21f, 0.03f);
    }
}

TEST_F(ProbesTest, ProbesAreSpacedRoundTheLapAndBlendAcrossTheStartLine) {
    auto& generator = SceneObject::Create("Generator").AddComponent<ProbesGenerator>();
    for (const Vector3 place : {Vector3{0, 0, 0}, {30, 0, 0}, {30, 0, 40}}) {
        generator.fixedProbesPos.emplace_back(&SceneObject::Create("Place").GetTransform())
            ->SetPosition(place);
    }
    // The second update has to replace the first one's probes, or the root would end up with six
    // children.
    generator.UpdateProbes();
    generator.UpdateProbes();
    EXPECT_EQ(generator.rootObject->Children().size(), 3u);

    const TrackProbes probes(ProbesCollection::Find());
    // The legs are 30 and 40, and the way back to the start is 50. The probes therefore sit at 0,
    // 30 and 70.
    EXPECT_EQ(probes.TrackLength(), 120);
    // The factor is the share of the gap already covered. At 110 the gap runs from 70 across the
    // line to 120, so (110 - 70) / 50 = 0.8, and the next probe is the one at 0.
    for (const auto [dist, from, to, factor] :
         {std::array{110.0f, 70.0f, 0.0f, 0.8f}, {20, 0, 30, 2 / 3.0f}, {40, 30, 70, 0.25f}}) {
        const ProbeBlend blend = probes.GetProbesForPos(dist).value();
        EXPECT_EQ(std::pair(blend.probe0.dist, blend.probe1.dist), std::pair(from, to));
        EXPECT_FLOAT_EQ(blend.factor, factor);
    }
    // A probe hangs 1 above the place it was made for.
    EXPECT_EQ(probes.GetProbesForPos(20)->probe1.probe->GetTransform().Position(), Vector3(30, 1, 0));
}

TEST_F(ProbesTest, OneProbeBlendsByZeroAndNoneGivesNothing) {
    EXPECT_FALSE(TrackProbes().GetProbesForPos(0));
    auto& generator = SceneObject::Create("Generator").AddComponent<ProbesGenerator>();
    // The 39 positions coincide and yield a single probe at 20 apiece. There is no gap to divide
    // by, and the factor must still come out as 0.
    generator.GenerateProbesCollection(std::vector<Vector3>(39), 20);
    EXPECT_EQ(ProbesCollection::Find()->Count(), 1);
    EXPECT_EQ(TrackProbes(ProbesCollection::Find()).GetProbesForPos(0)->factor, 0);
}

}  // namespace
}  // namespace velkor
