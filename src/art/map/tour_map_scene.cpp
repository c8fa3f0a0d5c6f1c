/*
 * Builds the tour map scene in code: a strip of land with a winding road, scenery beside it, a
 * line of waypoints for the trophies and a camera rig above. RoadAt is the one source of the
 * road's shape, so the ribbons, the waypoints and the tours' anchors stay in step when it changes.
 * One Random goes first to the ground and then to the scenery, which makes the order of those
 * calls part of the look. BuildTourMapScene puts it all together, and RegisterScenes files it
 * under the scene's name.
 */
#include <cmath>

#include "art/kit/mesh_builder.h"
#include "art/map/map_camera_controller.h"
#include "art/map/map_scenes.h"
#include "art/map/tour_map.h"
#include "engine/core/random.h"
#include "engine/render/assets/material.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "ui/theme/tokens.h"

namespace velkor::tourmap {
namespace {

constexpr int Tours = 4;
constexpr int WaypointsPerTour = 14;
constexpr float RoadWidth = 6.0f;    // m
constexpr float LineWidth = 1.8f;    // m
constexpr float MapStart = -70.0f;   // m, the z of the first tour's start
constexpr float MapLength = 160.0f;  // m along z, for all four tours: close enough to see the next from one
constexpr float Sway = 28.0f;        // m, of the road either side

/// The ground of each tour, from the rookies' meadows to the masters' city at dusk.
constexpr Color Grounds[Tours] = {Color::Hex(0x5DB85A), Color::Hex(0xD9A25E), Color::Hex(0x8C98A8),
                                  Color::Hex(0x6A5A8C)};

/// The road's middle, a share of the way from the first tour's start to the last tour's end.
Vector3 RoadAt(float share) {
    // A share of 0 gives z -70 and a share of 1 gives z 90. The first sine swings one and a half
    // times over the whole length, and the smaller one breaks up its regularity.
    const float z = MapStart + MapLength * share;
    return {Sway * std::sin(share * 3.0f * Pi) + 6.0f * std::sin(share * 11.0f), 0.0f, z};
}

// Each tour owns 40 m of z: at z 15 the quotient is 85 / 160 * 4 = 2.1, so tour 2. The clamp gives
// land before the start to the first tour and land past the end to the last, which keeps the index
// valid for Grounds.
int TourAt(float z) {
    return std::clamp(static_cast<int>((z - MapStart) / MapLength * Tours), 0, Tours - 1);
}

void AddGround(MeshBuilder& mesh, Random& random) {
    constexpr float Cell = 10.0f, HalfWidth = 160.0f;
    for (float z = MapStart - 80.0f; z < MapStart + MapLength + 80.0f; z += Cell) {
        for (float x = -HalfWidth; x < HalfWidth; x += Cell) {
            // The middle of the cell picks the tour, so a cell whose edge lies on a border falls
            // clearly on one side. The random shade, one draw per cell, keeps the land from
            // looking uniform.
            const Color ground = Grounds[TourAt(z + Cell * 0.5f)].Shaded(random.Range(0.92f, 1.06f));
            mesh.Paint(ground).Quad({x, 0.0f, z + Cell}, {x + Cell, 0.0f, z + Cell}, {x + Cell, 0.0f, z},
                                    {x, 0.0f, z});
        }
    }
}

/// A ribbon along the road, a little above the ground.
void AddRibbon(MeshBuilder& mesh, const std::vector<Vector3>& middle, float width, float offset,
               float height) {
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list; fewer than
    // two points add nothing.
    for (size_t i = 0; i + 1 < middle.size(); ++i) {
        const Vector3 side = Cross(Vector3::Up, middle[i + 1] - middle[i]).Normalized();
        const Vector3 a = middle[i] + side * (offset - width * 0.5f) + Vector3::Up * height;
        const Vector3 b = middle[i] + side * (offset + width * 0.5f) + Vector3::Up * height;
        const Vector3 c = middle[i + 1] + side * (offset + width * 0.5f) + Vector3::Up * height;
        const Vector3 d = middle[i + 1] + side * (offset - width * 0.5f) + Vector3::Up * height;
        mesh.Quad(a, b, c, d);
        // The same quad wound the other way, so that the ribbon shows whichever side faces the
        // camera.
        mesh.Quad(d, c, b, a);
    }
}

/// Trees on the meadows, rocks in the desert, blocks in the two cities; never on the road.
void AddScenery(MeshBuilder& mesh, Random& random, const std::vector<Vector3>& road) {
    for (int i = 0; i < 900; ++i) {
        const Vector3 spot{random.Range(-150.0f, 150.0f), 0.0f,
                           random.Range(MapStart - 70.0f, MapStart + MapLength + 70.0f)};
        // The road must have at least one point. Its points lie about 1 to 2.3 m apart, so the
        // distance to the nearest one stands in well for the distance to the road; spots within 10
        // m of it are dropped.
        const auto nearest = std::ranges::min(road, {}, [&](Vector3 point) { return Distance(point, spot); });
        if (Distance(nearest, spot) < RoadWidth + 4.0f) continue;
        const float size = random.Range(0.7f, 1.5f);
        // The cities stand apart, so that the road between their blocks can be seen.
        if (TourAt(spot.z) >= 2 && random.Value() < 0.6f) continue;
        switch (TourAt(spot.z)) {
            case 0:
                mesh.Paint(Color::Hex(0x6B4A2F))
                    .Cylinder(spot, spot + Vector3{0, 1.5f * size, 0}, 0.35f * size, 0.25f * size, 5);
                mesh.Paint(Color::Hex(0x2F8A45).Shaded(random.Range(0.8f, 1.1f)))
                    .Cylinder(spot + Vector3{0, 1.2f * size, 0}, spot + Vector3{0, 6.0f * size, 0},
                              2.0f * size, 0.0f, 7);
                break;
            case 1:
                mesh.Paint(Color::Hex(0xB5683A).Shaded(random.Range(0.8f, 1.1f)))
                    .Ellipsoid(spot, Vector3{2.0f, 1.4f, 1.7f} * size, 6, 3);
                break;
            default: {
                const float height = random.Range(3.0f, 9.0f) * size;
                const Color wall = TourAt(spot.z) == 2 ? Color::Hex(0xC9D3E0) : Color::Hex(0x4B4470);
                mesh.Paint(wall.Shaded(random.Range(0.8f, 1.1f)))
                    .Box(spot + Vector3{0, height * 0.5f, 0}, {4.0f * size, height, 4.0f * size});
                mesh.Paint(theme::Colors::Accent, 0.8f)
                    .Box(spot + Vector3{0, height + 0.1f, 0}, {4.2f * size, 0.2f, 4.2f * size});
            }
        }
    }
}

}  // namespace

void BuildTourMapScene() {
    Sun& sun = SceneObject::Create("Sun").AddComponent<Sun>();
    sun.GetTransform().SetEulerAngles({48.0f, -30.0f, 0.0f});
    sun.color = Color::Hex(0xFFF2DC);
    sun.intensity = 1.0f;
    sun.sky = {.zenith = Color::Hex(0x2B7BE4),
               .horizon = Color::Hex(0xC4E2F8),
               .fogStart = 120.0f,
               .fogEnd = 420.0f};

    // The road, and the line of trophies along it, split into the tours' segments.
    std::vector<Vector3> road;
    std::vector<Vector3> waypoints;
    std::vector<std::pair<int, int>> ranges;
    for (int tour = 0; tour < Tours; ++tour) {
        // The second number is one past the tour's last waypoint: tour 1 gets 14 and 28 for the
        // waypoints 14 to 27.
        ranges.emplace_back(tour * WaypointsPerTour, (tour + 1) * WaypointsPerTour);
        for (int k = 0; k < WaypointsPerTour; ++k) {
            // The 0.92 leaves a gap between tours: tour 0 runs from share 0 to 0.23, and tour 1
            // starts at 0.25. The division needs at least two waypoints per tour.
            const float share =
                (static_cast<float>(tour) + static_cast<float>(k) / (WaypointsPerTour - 1) * 0.92f) / Tours;
            waypoints.push_back(RoadAt(share) + Vector3::Up * 0.12f);
        }
    }
    for (int i = 0; i <= 160; ++i) road.push_back(RoadAt(static_cast<float>(i) / 160.0f));

    Random random(11);
    MeshBuilder land;
    AddGround(land, random);
    AddScenery(land, random, road);
    SceneObject& root = SceneObject::Create("Map");
    CreateMeshObject("Land", &root, land.Build(), materials::Lit());
    MeshBuilder asphalt;
    asphalt.Paint(Color::Hex(0x3A3F4B));
    // The layers are stacked by height, so that they don't flicker through each other: land at 0,
    // asphalt at 0.03, edge lines at 0.05 and the waypoints at 0.12.
    AddRibbon(asphalt, road, RoadWidth, 0.0f, 0.03f);
    asphalt.Paint(Color::Hex(0xF4F8FF));
    AddRibbon(asphalt, road, 0.35f, RoadWidth * 0.5f - 0.3f, 0.05f);
    AddRibbon(asphalt, road, 0.35f, -RoadWidth * 0.5f + 0.3f, 0.05f);
    CreateMeshObject("Road", &root, asphalt.Build(), materials::Lit());

    // The line starts with an empty mesh; TourMap is handed the drawable below, together with
    // LineWidth.
    MeshDrawable& line = CreateMeshObject("Trophies line", &root, MeshBuilder().Build(),
                                          materials::Unlit(theme::Colors::SoftCurrency));
    std::vector<Ref<MapElement>> anchors;
    for (int tour = 0; tour < Tours; ++tour) {
        SceneObject& anchor = SceneObject::Create(fmt::format("Tour {}", tour), &root);
        anchor.GetTransform().SetPosition(RoadAt((static_cast<float>(tour) + 0.12f) / Tours) +
                                          Vector3{20.0f, 0.0f, 0.0f});
        anchors.emplace_back(anchor.AddComponent<MapElement>());
    }
    SceneObject& map = SceneObject::Create("Tour map");
    map.SetTag(TourMapTag);
    TourMap& tourMap =
        map.AddComponent<TourMap>(anchors, TourMapTrophiesLine(ranges, waypoints), line, LineWidth);
    tourMap.SetTrophyLineToPosition(0, 0.0f);

    // The rig is the camera itself, pitched down at the land.
    SceneObject& rig = SceneObject::Create("Map camera");
    rig.SetTag(MapCameraController::Tag);
    // From a height of 95 m, a pitch of 55 degrees meets the ground 95 / tan 55 = 66.5 m ahead, at
    // z -73.5, just before the road starts.
    rig.GetTransform().SetPose({0.0f, 95.0f, MapStart - 70.0f}, Quaternion::Euler({55.0f, 0.0f, 0.0f}));
    Camera& camera = rig.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.nearClip = 1.0f;
    camera.farClip = 600.0f;
    rig.AddComponent<MapCameraController>(
        camera, MapCameraController::Limits{.min = {-60.0f, MapStart - 60.0f},
                                            .max = {60.0f, MapStart + MapLength - 20.0f},
                                            .nearest = 50.0f,
                                            .farthest = 130.0f});
}

void RegisterScenes() {
    Service<Scenes>().Register(TourMapScene, BuildTourMapScene);
}

}  // namespace velkor::tourmap
