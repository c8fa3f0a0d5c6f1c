/*
 * Builds the structures that span the track: the start gantry with its lamps, and the sponsor
 * bridges. Both get legs, beam and signs from Span, which fits them to the walls at one track
 * sample. The gantry is an object of its own, posed at its sample, with its lights as children
 * that a StartLightsController receives. The bridges never change, so they are placed in track
 * coordinates and merged into a single mesh.
 */
#include "art/world/gantries.h"

#include <algorithm>

#include "art/world/props/props.h"
#include "art/world/props/signs.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "race/trackside/start_lights_controller.h"
#include "track/built_track.h"

namespace velkor {
namespace {

using namespace props;

constexpr float Headroom = 6.4f;     // m
constexpr float BeamHeight = 2.6f;   // m
// Centre of the lamps, which hang below the beam: their housing reaches from 4.7 m up to the
// beam's underside at 6.4 m.
constexpr float LampsHeight = 5.5f;  // m
constexpr float LampPitch = 1.7f;    // m
constexpr float LampRadius = 0.58f;  // m
constexpr int RedLamps = 3;
constexpr std::array BridgeColors{Action, Signal, Color::Hex(0x1468D8)};  // their sponsors' own
// Follows from the colours, so another colour adds a bridge, which also asks for the next sponsor
// number.
constexpr int Bridges = BridgeColors.size();

/// With +x towards the oncoming cars, and so +z to their right.
Matrix4 FrameAcross(const TrackSample& sample) {
    return Matrix4::Trs(sample.position, Quaternion::LookRotation(sample.right.WithY(0.0f)));
}

/// Two legs and a beam, with a sponsor in the middle and a picture half as long at each end.
Geometry Span(const TrackSample& sample, Color legs, Rect sponsor, Rect ends) {
    // The legs stand 1.4 m beyond the walls. Left is negative, as +z points to the right.
    const float left = -sample.Side(TrackSide::Left).wallOffset - 1.4f;
    const float right = sample.Side(TrackSide::Right).wallOffset + 1.4f;
    const float level = Headroom + BeamHeight / 2;
    MeshBuilder mesh;
    for (const float z : {left, right}) {
        // The legs run from 2.7 m below the track's level to 9.5 m above it, so they still reach
        // the ground where it falls away beside the track.
        mesh.Paint(legs, 0.25f).Box({0, 3.4f, z}, {1.8f, 2 * Headroom - 0.6f, 1.3f});
        mesh.Paint(Paper, 0.25f).Box({0, 0.2f, z}, {2.1f, 4.4f, 1.6f});
    }
    mesh.Paint(Ink).Box({0, level, (left + right) / 2}, {1.2f, BeamHeight, right - left});
    for (const float y : {Headroom, Headroom + BeamHeight})
        mesh.Paint(legs, 0.6f).Box({0, y, (left + right) / 2}, {1.5f, 0.22f, right - left});
    // Called once the plain parts are in and before any picture, the same order AddStartGantry
    // keeps.
    signs::BlankOut(mesh);

    // Leaves room for the trim, which covers 0.11 m at the top and bottom of the beam.
    const float height = BeamHeight - 0.22f;
    for (const float turn : {0.0f, 180.0f}) {
        // Half a turn puts the same signs on the back. The end signs below rely on this placement
        // too. With a height of 2.38 m the sponsor is 9.52 m wide, and the ends follow after a gap
        // of 0.4 m.
        signs::AddFace(mesh.Place({}, {0, turn, 0}), {0.7f, level, 0}, {4 * height, height}, sponsor);
        for (const float side : {-1.0f, 1.0f}) {
            signs::AddFace(mesh, {0.7f, level, side * (3 * height + 0.4f)}, {2 * height, height}, ends);
        }
    }
    return mesh.GetGeometry();
}

// Centres the row on the track sample: the three lamps stand at -1.7, 0 and 1.7 m, from the
// drivers' left to right, on the front of the housing.
Vector3 LampPlace(int lamp) {
    return {0.5f, LampsHeight, (lamp - (RedLamps - 1) / 2.0f) * LampPitch};
}

void AddLens(MeshBuilder& mesh, int lamp, float depth) {
    mesh.Cylinder(LampPlace(lamp), LampPlace(lamp) + Vector3::Right * depth, LampRadius, LampRadius, 14);
}

/// Lit lenses over the dark ones from `first` to `last`, switched off.
SceneObject& AddLights(SceneObject& gantry, int first, int last, Color color) {
    Resources& resources = Service<Resources>();
    MeshBuilder lenses;
    // Twice as deep as the dark lenses, so the lit ones stand in front and hide them.
    for (int lamp = first; lamp <= last; ++lamp) AddLens(lenses.Paint(color, 1.0f), lamp, 0.16f);
    SceneObject& lights =
        CreateMeshObject("Lights", &gantry, lenses.Build(), resources.Load<Material>("scenery/plain"))
            .Owner();
    for (int lamp = first; lamp <= last; ++lamp) {
        // Halos are children of the lights, so one switch shows or hides both.
        MeshDrawable& halo = CreateMeshObject("Halo", &lights, resources.Load<Mesh>("props/halo"),
                                              resources.Load<Material>("scenery/halo"));
        halo.GetTransform().SetLocalPosition(LampPlace(lamp));
        halo.GetTransform().SetLocalScale(Vector3::One * (3.2f * LampRadius));
        halo.EditProperties().Set("_BaseColor", color);
    }
    lights.SetActive(false);
    return lights;
}

}  // namespace

StartLightsController& AddStartGantry(SceneObject& parent, const BuiltTrack& track) {
    // A little past the line, so that the front row can see the lights.
    const TrackSample& sample = track.Sample(3);
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0x0B1220))
        .Box({0, LampsHeight + 0.05f, 0}, {1.0f, 1.7f, RedLamps * LampPitch + 0.4f});
    for (int lamp = 0; lamp < RedLamps; ++lamp) AddLens(mesh.Paint(Color::Hex(0x3A4152), 0.5f), lamp, 0.08f);
    signs::BlankOut(mesh);
    mesh.Append(Span(sample, Accent, signs::Sponsor(0), signs::Chequers));

    SceneObject& gantry = CreateMeshObject("StartGantry", &parent, mesh.Build(),
                                           Service<Resources>().Load<Material>("scenery/signs"))
                              .Owner();
    // The same frame as FrameAcross, set on the object instead of baked into the mesh, so that the
    // lights can use local positions.
    gantry.GetTransform().SetPose(sample.position, Quaternion::LookRotation(sample.right.WithY(0.0f)));
    std::vector<Ref<SceneObject>> reds;
    // Each red lamp is an object of its own and can be switched alone, in order from the left. The
    // green ones share one object and come on together.
    for (int lamp = 0; lamp < RedLamps; ++lamp)
        reds.emplace_back(&AddLights(gantry, lamp, lamp, Color::Hex(0xFF2A30)));
    return gantry.AddComponent<StartLightsController>(
        std::move(reds), &AddLights(gantry, 0, RedLamps - 1, Color::Hex(0x2BFF7A)));
}

void AddSponsorBridges(SceneObject& parent, const BuiltTrack& track) {
    // Divides the lap so that the bridges keep clear of the start. With 400 samples a stretch is
    // 100.
    const int stretch = static_cast<int>(track.samples.size()) / (Bridges + 1);
    // Prefers narrow, straight places: a curvature of 0.01 counts as much as 5 m of extra width.
    const auto awkwardness = [](const TrackSample& sample) {
        return sample.sides[0].wallOffset + sample.sides[1].wallOffset + 500.0f * std::abs(sample.curvature);
    };
    MeshBuilder mesh;
    for (int bridge = 1; bridge <= Bridges; ++bridge) {
        // Searches a quarter of a stretch either way from the even spacing. With 400 samples the
        // first bridge falls within 75 to 124 and the second within 175 to 224. The track needs at
        // least 8 samples, or the window is empty and has no minimum.
        const auto near = std::span(track.samples).subspan(bridge * stretch - stretch / 4, stretch / 2);
        const TrackSample& sample = *std::ranges::min_element(near, {}, awkwardness);
        const Color legs = BridgeColors[bridge - 1];
        // Sponsor 0 belongs to the start gantry, so the bridges count from 1.
        mesh.Place(FrameAcross(sample)).Append(Span(sample, legs, signs::Sponsor(bridge), signs::Slashes));
    }
    CreateMeshObject("SponsorBridges", &parent, mesh.Build(),
                     Service<Resources>().Load<Material>("scenery/signs"));
}

}  // namespace velkor
