/*
 * Turns a built track into the scene that is drawn around it. DressTrack merges the theme, creates
 * one root object and hangs sun, road, land, backdrop and art below it. PlaceArt leaves sockets
 * beside the track and hands back the poses of the stands, which AddSpectators then fills. The
 * order at the end matters: probes are made once art and crowd are there, the layer is set on
 * everything built so far, and the shadow box, which picks objects by that layer, comes last.
 */
#include "art/world/track_scenery.h"

#include <utility>

#include <fmt/core.h>

#include "art/world/backdrop.h"
#include "art/world/gantries.h"
#include "art/world/roadway.h"
#include "art/world/scenery_assets.h"
#include "art/world/spectators.h"
#include "art/world/trackside.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "graphics/crowd/audience_manager.h"
#include "graphics/lighting/post_fog.h"
#include "graphics/lighting/probes_generator.h"
#include "graphics/lighting/shadow_probe.h"
#include "graphics/lighting/track_probes.h"
#include "graphics/paths/fly_path.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/quality/quality_listeners.h"
#include "graphics/sockets/track.h"
#include "race/trackside/start_lights_controller.h"

namespace velkor {
namespace {

constexpr Vector3 ArtCell{220.0f, 1000.0f, 1500.0f};  // m: slices along x, few enough to spare draw calls
constexpr float ShadowMargin = 30.0f;                 // m about the track
constexpr float ShadowHeight = 50.0f;                 // m
constexpr std::string_view SystemName = "TrackScenery";

MaterialPtr LoadMaterial(std::string name) {
    return Service<Resources>().Load<Material>(std::move(name));
}

Sun& AddSun(SceneObject& root, const SceneryTheme& theme) {
    auto& sun = root.CreateChild("Sun").AddComponent<Sun>();
    sun.GetTransform().SetEulerAngles(theme.sunAngles);
    sun.color = theme.sunColor;
    sun.intensity = theme.sunIntensity;
    sun.sky = theme.sky;
    return sun;
}

void AddRoad(SceneObject& root, const BuiltTrack& track, const SceneryTheme& theme) {
    CreateMeshObject("Road", &root, roadway::BuildSurface(track, theme),
                     roadway::SurfaceMaterial(track, theme));

    const MaterialPtr paint = materials::Lit();
    paint->keywords.Set("_SHADOWED");
    // The markings lie flat on the road, so they are flagged as a surface layer and cast no
    // shadow.
    paint->shader.onSurface = true;
    paint->shader.castsShadows = false;
    CreateMeshObject("StartMarkings", &root, roadway::BuildStartMarkings(track), paint).cullDistance = 200.0f;

    const auto panels = std::make_shared<Material>(Shader{.name = "barrier", .castsShadows = false});
    panels->Set("_FirstColor", theme.barrier[0]);
    panels->Set("_SecondColor", theme.barrier[1]);
    CreateMeshObject("Barriers", &root, roadway::BuildBarriers(track), panels);
}

void AddLand(SceneObject& root, const BuiltTrack& track, const Landscape& landscape) {
    CreateMeshObject("Banks", &root, roadway::BuildBanks(track, landscape), LoadMaterial("scenery/land"));
    for (const MeshPtr& tile : landscape.BuildLand())
        CreateMeshObject("Land", &root, tile, LoadMaterial("scenery/land"));
    // A zero direction means a landscape without sea. Whatever is added below this line is skipped
    // inland.
    if (landscape.Seaward() == Vector2::Zero) return;
    const MaterialPtr water = materials::Lit();
    // Puts the water two places after the ground in the drawing order.
    water->shader.queue = queues::Ground + 2;
    water->shader.castsShadows = false;
    CreateMeshObject("Sea", &root, landscape.BuildSea(), water);
}

Track& AddArt(SceneObject& root, const BuiltTrack& track) {
    auto& art = root.CreateChild("Art").AddComponent<Track>();
    art.paletteFile = Content::TryRead(fmt::format("palettes/{}.json", track.layout.theme));
    art.segments = track.layout.segments;
    art.partitionSize = ArtCell;
    // Cells are counted from the middle of the track, wherever it lies in the world.
    art.partitionOffset = track.bounds.Center();
    return art;
}

/// Gives the stands, block by block.
std::vector<std::vector<TrackPose>> PlaceArt(Track& art, const BuiltTrack& track, const SceneryTheme& theme,
                                             const Landscape& landscape) {
    // The claims to the ground live in this object and end with it, so everything that must not
    // overlap has to be placed through this one instance. The sockets stay behind under the art's
    // object.
    Trackside trackside(art.Owner(), track, landscape);
    auto stands = trackside.PlaceStands(theme.standBlocks);
    trackside.PlacePits();
    trackside.PlaceLamps();
    trackside.PlaceCornerSigns();
    trackside.PlaceAdvertising();
    // Scatter goes last because it can try many random spots, while the pieces above have few
    // places where they fit.
    for (const Scatter& scatter : theme.scatter) trackside.Strew(scatter);
    return stands;
}

/// Flies round the track for ever.
class Blimp : public FlyPath {
public:
    void Circle(const Bounds& track) {
        constexpr int Nodes = 12;
        constexpr float Altitude = 75.0f;  // m
        // Thirteen nodes for twelve steps of 30 degrees: the last lies on the first and closes the
        // lap.
        for (int index = 0; index <= Nodes; ++index) {
            const Quaternion heading = Quaternion::Euler(0.0f, 360.0f * index / Nodes, 0.0f);
            // The extents stretch the circle into an ellipse that touches the sides of the track's
            // bounds. The turned vector is level, so the altitude counts from the centre of the
            // bounds and not from the ground.
            const Vector3 place =
                track.Center() + Scale(heading * Vector3::Left, track.Extents()) + Vector3::Up * Altitude;
            AddLast().GetTransform().SetPose(place, heading);
        }
        SetSpeed(7.0f);
        lookAcceleration = 1.0f;
        // Arriving at the closing node starts the path again from the same place. The node must
        // exist by now, and the member keeps hold of the subscription, whose callback uses this
        // object.
        _lap = GetNode(Nodes)->EventOnArrive.Subscribe([this] { PlayForward(false); });
    }

private:
    Subscription _lap;
};

void AddBlimp(SceneObject& root, const BuiltTrack& track) {
    const MaterialPtr skin = materials::Lit();
    skin->shader.castsShadows = false;
    CreateMeshObject("Blimp", &root, Service<Resources>().Load<Mesh>("props/blimp"), skin)
        .Owner()
        .AddComponent<Blimp>()
        .Circle(track.bounds);
}

void AddShadows(SceneObject& root, const BuiltTrack& track, Sun& sun) {
    SceneObject& box = root.CreateChild("Shadows");
    const Bounds shaded = track.bounds.Expanded(ShadowMargin);
    // The box is 50 m high with its centre 20 m above the lowest point of the track, so it reaches
    // from 5 m below that point to 45 m above it.
    box.GetTransform().SetPosition(shaded.Center().WithY(track.bounds.min.y + ShadowHeight * 0.4f));
    box.GetTransform().SetLocalScale(shaded.Size().WithY(ShadowHeight));
    const int resolution = Service<QualityDataConfig>().GetQualityParameterInt(
        QualityConstants::ShadowResolution, SystemName, 11);
    // The setting is held between 8 and 12, whatever the quality data says.
    box.AddComponent<ShadowProbe>(&sun, Clamp(resolution, 8, 12), 1u << SceneryLayer);
}

void AddHaze(SceneObject& root, const SceneryTheme& theme) {
    PostFogFeature::Install();
    auto& haze = root.AddComponent<PostFog>();
    haze.on = Service<QualityDataConfig>().GetQualityParameterBool(QualityConstants::EnvironmentUsePostFog,
                                                                   SystemName, false);
    // Distant things fade into the colour that the sky has at the horizon, which hides where the
    // land ends.
    haze.color = theme.sky.horizon;
    haze.heightFalloff = 14.0f;
    haze.density = 0.0009f;
    haze.gradientStart = 40.0f;
    haze.gradientFadeDistance = 200.0f;
}

ProbesCollection* AddProbes(SceneObject& root, Track& art, const SceneryTheme& theme) {
    auto& generator = root.CreateChild("Probes").AddComponent<ProbesGenerator>();
    generator.track = &art;
    generator.rootObject = &generator.Owner();
    generator.fallback = PaintSkyCube(theme);
    // The shift binds before the bar, so the mask holds layer 0 and the scenery layer. DressTrack
    // moves the scenery to its own layer only after this call.
    generator.layerMask = 1u | 1u << SceneryLayer;
    // Needs the fields above, and the scenery has to stand already, or the probes would miss it.
    generator.UpdateProbes();
    return generator.Owner().GetComponent<ProbesCollection>();
}

/// Objects merge member by member; anything else, lists included, is replaced whole.
void Patch(Json& json, const Json& patch) {
    // A theme of {"sky": {"a": 1, "b": 2}} patched with {"sky": {"b": 3}} keeps a and changes b. A
    // patch that is no object replaces even the top level, so a look without changes has to be an
    // empty object.
    if (!json.IsObject() || !patch.IsObject()) {
        json = patch;
        return;
    }
    for (const Json::Member& member : patch.Members()) Patch(json[member.key], member.value);
}

}  // namespace

SceneryTheme LoadSceneryTheme(const TrackLayout& layout) {
    Json theme = Json::Parse(Content::Read(fmt::format("themes/{}.json", layout.theme)));
    // Merged as JSON, before the conversion, so a look may name just the members that it changes.
    Patch(theme, layout.look);
    return FromJson<SceneryTheme>(theme);
}

TrackScenery DressTrack(const BuiltTrack& track, SceneObject* parent) {
    // Read before any object is created, so a theme that fails to load leaves nothing half built
    // in the scene.
    const SceneryTheme theme = LoadSceneryTheme(track.layout);
    // Has to come before the land and the blimp ask for their assets by name.
    RegisterSceneryAssets();
    SceneObject& root = SceneObject::Create("Scenery", parent);
    Sun& sun = AddSun(root, theme);
    const Landscape landscape(track, theme);
    AddRoad(root, track, theme);
    AddLand(root, track, landscape);
    AddBackdrop(root, theme, landscape.Seaward());
    AddSponsorBridges(root, track);
    AddBlimp(root, track);
    AddHaze(root, theme);
    TrackScenery scenery{
        .root = &root, .art = &AddArt(root, track), .startLights = &AddStartGantry(root, track)};

    // The crowd draws on the shared generator; a race must go the same way with and without it.
    const Random shared = std::exchange(Service<Random>(), Random(1));
    // PlaceArt runs inside the swap too, but Trackside draws from a generator of its own. The
    // fixed seed gives the same crowd each time the same track is dressed.
    scenery.audience = &AddSpectators(root, PlaceArt(*scenery.art, track, theme, landscape), theme.seats);
    Service<Random>() = shared;

    scenery.probes = AddProbes(root, *scenery.art, theme);
    // Reaches the objects that exist now; the shadow box below is created later and keeps its own
    // layer.
    root.SetLayerRecursive(SceneryLayer);
    AddShadows(root, track, sun);
    return scenery;
}

}  // namespace velkor
