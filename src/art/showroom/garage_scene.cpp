/*
 * Builds the garage out of simple solids, then adds the turntable, the camera and the controller
 * that runs them. The prop helpers write into one mesh builder shared through the stage, each
 * placing it at its own foot and painting before it adds shapes. BuildSet calls them and builds
 * the stage at the end. The wall stands at positive z and the cameras at negative z, so the fronts
 * of the props face negative z.
 */
#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/showroom_scenes.h"
#include "art/showroom/stage.h"
#include "engine/scene/scene_object.h"
#include "graphics/showroom/draggable_rotator.h"
#include "ui/theme/tokens.h"

namespace velkor::showroom {
namespace {

using namespace theme;

constexpr float WallDistance = 7.0f;      // m
constexpr float TurntableHeight = 0.14f;  // m
constexpr Color Steel = Color::Hex(0x9FB0C8);
constexpr Color Rubber = Color::Hex(0x20242E);

constexpr GarageCarVisualController::Framings Framings{
    .landscape = {{0.0f, 2.0f, -7.8f}, {8.0f, 0.0f, 0.0f}, 35.0f},
    .upgrade = {{0.0f, 1.9f, -9.0f}, {7.0f, 0.0f, 0.0f}, 35.0f},
    .customization = {{0.0f, 2.6f, -7.6f}, {18.0f, 0.0f, 0.0f}, 33.0f},
};

void AddRollerDoor(Stage& stage) {
    constexpr float Width = 6.4f, Slat = 0.3f;  // m
    constexpr int Slats = 10;
    MeshBuilder& mesh = stage.solids.Place(Vector3{0.0f, 0.0f, WallDistance - 0.15f});
    // Slats are stacked from the floor, with centres from 0.15 m to 2.85 m. Each is 0.27 m high in
    // a step of 0.3 m, which leaves a gap of 3 cm. The shade rises from 0.7 at the bottom to 1.06
    // at the top, apart from the accent stripe at index 6.
    for (int i = 0; i < Slats; ++i) {
        const Color color = i == 6 ? Colors::Accent.Shaded(0.8f)
                                   : Color::Hex(0x40598A).Shaded(0.7f + 0.04f * static_cast<float>(i));
        mesh.Paint(color).Box({0.0f, Slat * (static_cast<float>(i) + 0.5f), 0.0f},
                              {Width, Slat - 0.03f, 0.08f});
    }
    // A dark backing that shows through the gaps and frames the door by 0.2 m. Its face lies 5 cm
    // behind the slats' faces, so the two never share a plane.
    mesh.Paint(Colors::Ink)
        .Box({0.0f, Slat * Slats / 2.0f, 0.06f}, {Width + 0.4f, Slat * Slats + 0.4f, 0.1f});
    mesh.Paint(Colors::Text, 1.0f).Box({0.0f, Slat * Slats + 0.1f, -0.1f}, {Width - 0.4f, 0.06f, 0.1f});
    // The builder is shared, so the door's placement is not left on it for whatever comes next.
    mesh.Place();
    stage.Wash({0.0f, 3.2f}, {5.5f, 1.6f}, Colors::Text.WithAlpha(0.3f));
    stage.Pool({0.0f, 0.0f, WallDistance - 1.5f}, {5.0f, 2.5f}, Colors::Text.WithAlpha(0.15f));
}

void AddToolChest(Stage& stage, float x, int drawers, Color color) {
    constexpr float Width = 1.3f, Drawer = 0.19f, Castor = 0.12f;  // m
    const Vector3 foot{x, 0.0f, WallDistance - 0.6f};
    // Five drawers make 0.95 m and eight make 1.52 m, with the castors' 0.12 m below that.
    const float height = Drawer * static_cast<float>(drawers);
    MeshBuilder& mesh = stage.solids.Place(foot);
    // The body is darker than the drawer fronts, which stand 2 cm out of it, so the 3 cm between
    // them reads as a dark line.
    mesh.Paint(color.Shaded(0.55f)).Box({0.0f, Castor + height / 2.0f, 0.0f}, {Width, height + 0.04f, 0.6f});
    mesh.Paint(Rubber).Box({0.0f, Castor + height + 0.04f, 0.0f}, {Width + 0.04f, 0.05f, 0.66f});
    // Castors lie along x with their centres one radius, 0.06 m, above the floor, so they touch it
    // and just fill the space under the chest.
    for (const float side : {-0.5f, 0.5f})
        mesh.Cylinder({side - 0.03f, 0.06f, -0.2f}, {side + 0.03f, 0.06f, -0.2f}, 0.06f, 0.06f, 8);
    for (int i = 0; i < drawers; ++i) {
        const float y = Castor + Drawer * (static_cast<float>(i) + 0.5f);
        mesh.Paint(color).Box({0.0f, y, -0.3f}, {Width - 0.1f, Drawer - 0.03f, 0.04f});
        mesh.Paint(Steel).Box({0.0f, y + 0.03f, -0.33f}, {Width * 0.6f, 0.025f, 0.03f});
    }
    mesh.Place();
    stage.Shadow(foot, {1.2f, 1.0f});
}

/// Lying flat about the origin.
void AddTyre(MeshBuilder& mesh, Color band) {
    // Points are radius and height: from the inner edge underneath, out round the tread, over the
    // top and in to the hub at the axis.
    const Vector2 outline[] = {{0.2f, 0.0f},   {0.32f, 0.0f},  {0.36f, 0.05f}, {0.36f, 0.21f}, {0.32f, 0.26f},
                               {0.28f, 0.26f}, {0.25f, 0.26f}, {0.2f, 0.25f},  {0.19f, 0.1f},  {0.0f, 0.1f}};
    // A ring joins a point to the next one. Ring 5 is the flat strip from radius 0.28 to 0.25 on
    // top, and ring 8 the hub's disc. Adding or removing a point before them shifts both numbers.
    mesh.Lathe(outline, 16, {.faceColor = [band](int ring, int) {
                   return ring == 5 ? band : ring == 8 ? Steel.Shaded(0.6f) : Rubber;
               }});
}

void AddTyreStack(Stage& stage, Vector3 foot, int count) {
    for (int i = 0; i < count; ++i) {
        // Tyres are 0.26 m high, so a step of 0.265 m keeps their faces 5 mm apart. The sideways
        // shift runs 0, 2, 4 cm and starts again, so that the stack looks uneven.
        const Vector3 offset{0.02f * static_cast<float>(i % 3), 0.265f * static_cast<float>(i), 0.0f};
        AddTyre(stage.solids.Paint(Rubber).Place(foot + offset), Colors::SoftCurrency);
    }
    stage.solids.Place();
    stage.Shadow(foot, {0.8f, 0.8f});
}

void AddTyreRack(Stage& stage, float x) {
    constexpr float HalfSpan = 1.3f;  // m
    const Vector3 foot{x, 0.0f, WallDistance - 0.5f};
    MeshBuilder& mesh = stage.solids;
    // Turned a quarter about x, the tyres stand on their treads with the coloured band to the
    // camera. With a radius of 0.36 m and centres 0.4 m above the shelf's middle, they clear its
    // top by 5 mm; set 0.8 m apart, they leave 8 cm between them.
    for (const float shelf : {0.25f, 1.2f}) {
        mesh.Place(foot).Paint(Colors::Action).Box({0.0f, shelf, 0.0f}, {2.0f * HalfSpan, 0.07f, 0.6f});
        for (const float along : {-0.8f, 0.0f, 0.8f})
            AddTyre(mesh.Place(foot + Vector3{along, shelf + 0.4f, 0.0f}, {-90.0f, 0.0f, 0.0f}),
                    shelf < 1.0f ? Colors::Danger : Colors::SoftCurrency);
    }
    mesh.Place(foot).Paint(Steel);
    for (const float side : {-HalfSpan, HalfSpan}) mesh.Box({side, 1.05f, -0.3f}, {0.06f, 2.1f, 0.06f});
    mesh.Place();
    stage.Shadow(foot, {2.0f, 1.1f});
}

void AddDrum(Stage& stage, Vector3 foot, Color color) {
    MeshBuilder& mesh = stage.solids.Place(foot);
    mesh.Paint(color).Cylinder({}, {0.0f, 0.9f, 0.0f}, 0.29f, 0.29f, 14);
    // The label is 1 cm wider in radius than the drum, so it covers the drum's side instead of
    // flickering against it.
    mesh.Paint(Colors::Text).Cylinder({0.0f, 0.35f, 0.0f}, {0.0f, 0.55f, 0.0f}, 0.3f, 0.3f, 14).Place();
    stage.Shadow(foot, {0.7f, 0.7f});
}

void BuildSet() {
    Stage stage({WallDistance, Color::Hex(0x2C4A80), Color::Hex(0x4A5F86)});
    AddRollerDoor(stage);
    for (const float side : {-1.0f, 1.0f}) {
        // The comparison with 8.9 is exact because the value comes unchanged from the same literal
        // in this list.
        for (const float x : {4.1f, 8.9f, 9.4f, 14.0f})
            stage.LightBar(x * side - 0.35f, 0.45f, 3.6f, x == 8.9f ? Colors::Action : Colors::Accent);
        // Only in the wings: nearer the door, home's widgets would stand over the boards and cut them.
        stage.Board(side < 0.0f ? 0 : 1, {11.7f * side, 2.95f}, 2.8f);
    }
    // Neighbouring chests stand 1.4 m apart, and their tops are 1.34 m wide, so 6 cm stays open
    // between them.
    AddToolChest(stage, -5.6f, 5, Colors::Danger);
    AddToolChest(stage, -7.0f, 8, Colors::Danger);
    AddToolChest(stage, 11.0f, 5, Colors::Accent);
    AddToolChest(stage, 12.4f, 5, Colors::Accent);
    AddTyreRack(stage, 6.3f);
    AddTyreRack(stage, -11.7f);
    AddTyreStack(stage, {-7.3f, 0.0f, 4.2f}, 4);
    AddTyreStack(stage, {-6.5f, 0.0f, 3.9f}, 2);
    AddDrum(stage, {7.3f, 0.0f, 4.2f}, Colors::Action);
    AddDrum(stage, {7.9f, 0.0f, 4.6f}, Colors::Accent);
    stage.Platform({}, 3.1f, TurntableHeight, Colors::Accent);
    stage.Pool(Vector3::Up * TurntableHeight, {3.2f, 3.2f}, Color::White.WithAlpha(0.35f));
    // Comes last, when the props and lights have been added to the stage.
    stage.Build();
}

}  // namespace

// The rotator's spring and damping belong together: for a strength of 9 the critical damping is 2
// × √9 = 6. Changing one alone would make the car swing past its rest or creep back to it.
void BuildGarageScene() {
    // Serves as both the initial and the target angle, so the car has no turn to make when the
    // scene opens.
    constexpr float RestAngle = 228.0f;  // three quarters from the front
    BuildSet();
    SceneObject& spawn = SceneObject::Create("Garage");
    spawn.SetTag(GarageCarVisualController::Tag);
    SceneObject& pivot = spawn.CreateChild("Turntable");
    // Lifts the car onto the platform's top, since it spawns at the pivot's origin.
    pivot.GetTransform().SetLocalPosition(Vector3::Up * TurntableHeight);
    // The car stands at its pose until the player turns it, and once let go it runs on a little and
    // comes back to it, critically damped, within a few seconds; then nothing on home moves by itself.
    pivot.AddComponent<DraggableRotator>(DraggableRotator::Settings{.sensitivity = 160.0f,
                                                                    .dragSmooth = 12.0f,
                                                                    .resetAngleIntensity = 9.0f,
                                                                    .resetAngleDamp = 6.0f,
                                                                    .targetAngle = RestAngle,
                                                                    .initialAngle = RestAngle});
    // The camera can be created without a pose because the controller's constructor moves it
    // straight to the landscape framing.
    spawn.AddComponent<GarageCarVisualController>(
        AddCamera(GarageCameraTag, {}, {}, Framings.landscape.fov), Framings, pivot,
        AddSparkFountain(Vector3::Up * TurntableHeight, Colors::SoftCurrency));
}

}  // namespace velkor::showroom
