/*
 * Builds the podium scene: a painted set with three steps, confetti, and the objects that hold the
 * cars, their tags and the camera. The set and the car positions both come from the table in
 * Steps, so a car stands at the height of the platform beneath it. BuildSet gathers its shapes in
 * a Stage and turns them into objects at the end. The Podium component comes last, because it
 * takes the camera anchor and the finished lists of cars and tags.
 */
#include "art/showroom/showroom_scenes.h"
#include "art/showroom/stage.h"
#include "engine/scene/scene_object.h"
#include "graphics/framing/bounds_framing.h"
#include "race/presentation/podium.h"
#include "ui/theme/tokens.h"

namespace velkor::showroom {
namespace {

using namespace theme;

constexpr float WallDistance = 6.0f;  // m
// Neighbouring steps stand 5.2 m apart and two radii make 5.1 m, which leaves a gap of 0.1 m. From
// 2.6 m upwards the platforms would touch.
constexpr float StepRadius = 2.55f;   // m

struct Step {
    float x;       ///< m
    float height;  ///< m
    float carYaw;  ///< degrees
    Color medal;
    std::vector<Vector2> numeral;  ///< one stroke, in a box from -1 to 1
};

// The car and tag lists handed to Podium keep this order. The last numeral doubles back along its
// middle bar, since a numeral is a single unbroken stroke.
std::vector<Step> Steps() {
    return {
        {0.0f, 1.5f, 205.0f, Colors::SoftCurrency, {{-0.45f, 0.55f}, {0.1f, 1}, {0.1f, -1}}},
        {-5.2f,
         1.0f,
         148.0f,
         Color::Hex(0xD5E4F8),
         {{-0.6f, 1}, {0.6f, 1}, {0.6f, 0}, {-0.6f, 0}, {-0.6f, -1}, {0.6f, -1}}},
        {5.2f,
         0.75f,
         212.0f,
         Color::Hex(0xF08A4B),
         {{-0.6f, 1}, {0.6f, 1}, {0.6f, 0}, {-0.3f, 0}, {0.6f, 0}, {0.6f, -1}, {-0.6f, -1}}},
    };
}

void AddNumeral(MeshBuilder& mesh, const Step& step) {
    constexpr float Stroke = 0.05f;  // m
    const float size = 0.27f * step.height;
    const auto place = [&](Vector2 point) {
        // The factor 0.86 puts the numeral where the camera sees the middle of the step: the line
        // from the eye at z = -19 to the step's centre crosses the plane z = -2.6 at 16.4 / 19 =
        // 0.863 of x. If the camera moves, the factor has to follow.
        return Vector3{step.x * 0.86f + (point.x + 0.18f * point.y) * size,
                       0.47f * step.height + point.y * size, -StepRadius - 0.05f};
    };
    mesh.Paint(step.medal, 1.0f);
    for (size_t i = 0; i < step.numeral.size(); ++i) {
        const float radius = Stroke * (0.5f + 0.5f * step.height);
        mesh.Ellipsoid(place(step.numeral[i]), Vector3::One * radius, 8, 4);
        if (i > 0)
            mesh.Cylinder(place(step.numeral[i - 1]), place(step.numeral[i]), radius, radius, 8, false);
    }
}

void AddChequers(MeshBuilder& mesh, float bottom) {
    constexpr float Square = 0.4f;  // m
    constexpr int HalfColumns = 50;
    for (int column = -HalfColumns; column < HalfColumns; ++column) {
        for (int row = 0; row < 2; ++row) {
            const float x = Square * static_cast<float>(column),
                        y = bottom + Square * static_cast<float>(row);
            const float z = WallDistance - 0.1f;
            // For negative columns an odd sum leaves a remainder of -1, which also counts as true,
            // so the pattern runs on unbroken across column 0.
            mesh.Paint((row + column) % 2 ? Colors::Text.Shaded(0.85f - std::abs(x) / 32.0f) : Colors::Ink,
                       1.0f)
                .Quad({x, y + Square, z}, {x + Square, y + Square, z}, {x + Square, y, z}, {x, y, z});
        }
    }
}

void BuildSet() {
    Stage stage({WallDistance, Color::Hex(0x24488A), Color::Hex(0x3A5078)});
    stage.Wash({0.0f, 3.0f}, {9.0f, 5.0f}, Colors::Accent.WithAlpha(0.4f));
    AddChequers(stage.solids, 5.1f);
    stage.LightLine(5.0f, Colors::Accent);
    for (int i = 0; i < 6; ++i) stage.Board(i, {-14.0f + 5.6f * static_cast<float>(i), 4.15f}, 3.2f);
    for (const float x : {9.6f, 10.4f, 11.2f, 15.0f, 15.8f}) {
        const Color color = x < 10.0f ? Colors::Action : Colors::Accent;
        // A bar leans 0.176 m to the right per metre of height. Starting it 0.4 m to the left
        // makes each pair symmetrical about x = 0 at a height of about 2.3 m.
        for (const float side : {-1.0f, 1.0f}) stage.LightBar(x * side - 0.4f, 0.5f, 3.3f, color);
    }
    for (const Step& step : Steps()) {
        stage.Platform({step.x, 0.0f, 0.0f}, StepRadius, step.height, step.medal);
        stage.Pool({step.x, step.height, 0.0f}, Vector2::One * StepRadius, Color::White.WithAlpha(0.3f));
        // At z = 2.7 the haze hangs just behind the platforms, which reach back to 2.55.
        stage.Shaft({step.x * 1.7f, 11.0f, 2.7f}, {step.x, 0.0f, 2.7f}, 3.4f, step.medal.WithAlpha(0.4f));
        AddNumeral(stage.solids, step);
    }
    stage.Build();
}

void AddConfetti() {
    const MaterialPtr paper = materials::Unlit(Color::White, nullptr, Blend::Alpha);
    for (const Color color : {Colors::SoftCurrency, Colors::Accent, Colors::Danger, Colors::Text}) {
        SceneObject& object = SceneObject::Create("Confetti");
        object.GetTransform().SetPose({0.0f, 8.5f, 0.0f}, Quaternion::Euler({90.0f, 0.0f, 0.0f}));
        object.AddComponent<ParticleEmitter>(ParticleSettings{
            .material = paper,
            .playsAtStart = true,
            .burst = 40,
            .ratePerSecond = 10.0f,
            .boxSize = {22.0f, 9.0f, 3.0f},
            .coneDegrees = 25.0f,
            .lifetime = {6.0f, 8.0f},
            .speed = {1.0f, 2.0f},
            .size = {0.06f, 0.12f},
            .spin = {-300.0f, 300.0f},
            .startColor = {{{0.0f, color}, {1.0f, color.Shaded(0.75f)}}},
        });
    }
}

}  // namespace

void BuildPodiumScene() {
    BuildSet();
    AddConfetti();

    SceneObject& spawn = SceneObject::Create("Podium");
    spawn.SetTag(PodiumSpawnTag);
    std::vector<Ref<SceneObject>> cars;
    std::vector<Ref<SceneObject>> tags;
    for (const Step& step : Steps()) {
        SceneObject& car = spawn.CreateChild("Car");
        car.GetTransform().SetPose({step.x, step.height, 0.0f}, Quaternion::Euler({0.0f, step.carYaw, 0.0f}));
        SceneObject& tag = car.CreateChild("Tag");
        tag.GetTransform().SetLocalPosition(Vector3::Up * 2.0f);
        cars.emplace_back(car);
        tags.emplace_back(tag);
    }

    // The intro tilts down by eight degrees from its anchor, and so comes to rest where the camera starts.
    const Vector3 eye{0.0f, 4.2f, -19.0f};
    // From an eye 4.2 m up and 19 m away, this pitch meets the plane of the cars about 0.9 m above
    // the floor.
    constexpr float RestingPitch = 9.8f;
    SceneObject& anchor = spawn.CreateChild("Camera anchor");
    anchor.GetTransform().SetPose(eye, Quaternion::Euler({RestingPitch - 8.0f, 0.0f, 0.0f}));
    Camera& camera = AddCamera(PodiumCameraTag, eye, {RestingPitch, 0.0f, 0.0f}, 30.0f);
    camera.Owner().AddComponent<FieldOfViewBoundsFraming>(camera);
    spawn.AddComponent<Podium>(anchor, std::move(cars), std::move(tags));
}

}  // namespace velkor::showroom
