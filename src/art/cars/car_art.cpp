/*
 * Turns car designs into scene objects, either as a race visual with suspension, sound and
 * effects, or as a still model for display. Both go through `KitOf`, which finds the shared meshes
 * of a model, and `Assemble`, which makes the body, wheels, pivots and customizer. The race path
 * then adds moving parts and hands them to `CarVisual`; the display path applies looks and a pose
 * instead. Registration has to come before a kit is loaded, and `KitOf` sees to that itself.
 */
#include "art/cars/car_art.h"

#include <algorithm>

#include <fmt/core.h>

#include "art/cars/ability_devices.h"
#include "art/cars/car_effects.h"
#include "art/cars/coachwork.h"
#include "art/cars/effect_kit.h"
#include "art/cars/liveries.h"
#include "car/physics/layer_assigner.h"
#include "data/cars/car_data.h"
#include "data/cars/car_item.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/polyline.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "graphics/car/car_engine_simulation.h"
#include "graphics/car/car_ghost_visual.h"
#include "graphics/car/car_vfx_info.h"
#include "graphics/car/car_visual.h"
#include "graphics/car/visual_suspension.h"
#include "services/audio/car_audio_player.h"

namespace velkor {
namespace {

constexpr const char* CarShader = "car";
constexpr float WheelDrawDistance = 140.0f;  // m
constexpr float WheelDroop = 0.07f;          // m that a wheel drops when the ground falls away
constexpr float ShadowLift = 0.03f;          // m

/// A design with its meshes, which all cars of that model share.
struct CarKit {
    CarDesign design;
    CarMeshes meshes;
};

/// Keeps a race car's shadow on the ground while the car pitches or flies.
class GroundHugger final : public Component {
    // Runs in the late update, to use the pose the car has after the frame's ordinary updates.
    void OnLateUpdate() override {
        constexpr float Above = 1.0f, Reach = 8.0f;  // m
        // The shadow must be a direct child of the car's root, whose transform is read here.
        const Transform& car = Owner().Parent()->GetTransform();
        // The ray starts 1 m above the car's origin, so it still meets the ground when the origin
        // dips below it, and ends 7 m beneath. Without a hit the pose is not touched.
        const auto ground = Service<Physics>().RaycastClosest(
            {car.Position() + Vector3::Up * Above, Vector3::Down}, Reach, ClientLayerAssigner().TrackMask());
        if (!ground) return;
        GetTransform().SetPose(
            ground->point,
            Quaternion::LookRotation(ProjectOnPlane(car.Forward(), ground->normal), ground->normal));
    }
};

const CarKit& KitOf(std::string_view model) {
    // Makes the lookup work whichever function is called first; after the first time it returns at
    // once.
    RegisterCarArt();
    const auto kit = Service<Resources>().Load<CarKit>(std::string(model));
    if (!kit) throw std::invalid_argument(fmt::format("There is no car model named \"{}\"", model));
    return *kit;
}

MaterialPtr CarMaterial(Color paint) {
    // A new material for each call keeps one car's paint off another. It casts no shadow because
    // `AddShadow` lays a soft strip under the car instead.
    auto material = std::make_shared<Material>(Shader{.name = CarShader, .castsShadows = false});
    material->Set("_BaseColor", paint);
    material->Set("_roughness", 0.15f);
    material->Set("_metallic", 0.05f);
    return material;
}

SceneObject& AddShadow(SceneObject& root, const CarDesign& design) {
    constexpr float Penumbra = 0.5f;  // m
    auto& blob = root.CreateChild("Shadow").AddComponent<Polyline>(effect_kit::Shared().shadow);
    blob.points = {{0.0f, ShadowLift, design.Tail() - Penumbra},
                   {0.0f, ShadowLift, design.Nose() + Penumbra}};
    // The strip reaches 0.425 m past each side: a half width of 0.89 m gives 1.78 + 0.85 = 2.63 m.
    blob.width = 2.0f * design.halfWidth + 1.7f * Penumbra;
    // Local points let the strip follow its object, including the pose that `GroundHugger` sets.
    blob.inWorldSpace = false;
    blob.liesFlat = true;
    return blob.Owner();
}

// Pivots under `body` follow it when it leans, as lamps and exhausts must; those under `root` stay
// at ground level beneath the wheels and the middle. Lamp and exhaust places come from the design,
// which also guides the `dress` functions, so both agree.
CarPivotsCollection AddPivots(SceneObject& root, SceneObject& body, const CarDesign& design) {
    using enum CarPivots;
    CarPivotsCollection pivots;
    const auto add = [&](CarPivots pivot, SceneObject& parent, Vector3 position) {
        pivots[pivot] = parent.CreateChild("Pivot");
        pivots[pivot]->GetTransform().SetLocalPosition(position);
    };
    // `place` is (x, y) on the right side; the left pivot gets the same with x negated.
    const auto addPair = [&](CarPivots left, CarPivots right, SceneObject& parent, Vector2 place, float z) {
        add(left, parent, {-place.x, place.y, z});
        add(right, parent, {place.x, place.y, z});
    };
    const Vector2 tread{design.WheelCenter().x, 0.0f};
    addPair(PivotFrontLeftLight, PivotFrontRightLight, body, design.headLight, design.Nose());
    addPair(PivotLeftBrakeLight, PivotRightBrakeLight, body, design.tailLight, design.Tail() - 0.05f);
    addPair(PivotExhaustLeft, PivotExhaustRight, body, design.exhaust, design.Tail() - 0.2f);
    addPair(PivotLeftFrontWheelGround, PivotRightFrontWheelGround, root, tread, design.axle);
    addPair(PivotLeftRearWheelGround, PivotRightRearWheelGround, root, tread, -design.axle);
    add(PivotCenterGround, root, {});
    add(PivotCenter, body, Vector3::Up * 0.75f);
    add(PivotCenterUpper, body, Vector3::Up * (design.cabin.roof + 0.15f));
    add(PivotCenterFront, body, {0.0f, 0.4f, design.Nose()});
    add(PivotCenterRear, body, {0.0f, 0.4f, design.Tail()});
    return pivots;
}

CarModel Assemble(SceneObject& root, const CarKit& kit) {
    const CarDesign& design = kit.design;
    MeshDrawable& body = CreateMeshObject("Body", &root, kit.meshes.body, CarMaterial(design.stockPaint));
    CarModel model{.root = root, .body = body, .pivots = AddPivots(root, body.Owner(), design)};
    // The customizer is given the body and not the wheels, so the wheels keep the colours of their
    // mesh under a white material.
    model.customizer = root.AddComponent<CarCustomizer>(std::vector{model.body}, CarShader);

    const MaterialPtr unpainted = CarMaterial(Color::White);
    for (std::size_t index = 0; index < model.wheels.size(); ++index) {
        // Index 0 is front left, 1 front right, 2 rear left and 3 rear right, as
        // `CarModel::wheels` promises. `BuildCarModel` relies on the front pair coming first when
        // it steers.
        const bool isLeft = index % 2 == 0, isFront = index < 2;
        MeshDrawable& wheel = CreateMeshObject(
            "Wheel", &root, isLeft ? kit.meshes.leftWheel : kit.meshes.rightWheel, unpainted);
        wheel.cullDistance = WheelDrawDistance;
        wheel.GetTransform().SetLocalPosition(
            Scale(design.WheelCenter(), {isLeft ? -1.0f : 1.0f, 1.0f, isFront ? 1.0f : -1.0f}));
        model.wheels[index] = wheel.Owner();
    }
    return model;
}

std::vector<CarVisual::Wheel> AddSuspension(const CarModel& model, const WheelDesign& design) {
    // For a wheel of radius 0.325 m the spring is 0.65 m long and its mount sits at 0.58 m, so at
    // full length it ends 0.07 m below the car's origin: the droop.
    const float spring = 2.0f * design.radius;
    std::vector<CarVisual::Wheel> wheels;
    for (const Ref<SceneObject>& wheel : model.wheels) {
        const Vector3 center = wheel->GetTransform().LocalPosition();
        SceneObject& mount = model.root->CreateChild("Suspension");
        mount.GetTransform().SetLocalPosition(center.WithY(spring - WheelDroop));
        // Which wheels steer is read from their position, so `Assemble` must have placed them
        // before.
        wheels.push_back({.suspension = mount.AddComponent<VisualSuspension>(spring, 0.2f),
                          .mesh = wheel->GetTransform(),
                          .steers = center.z > 0.0f});
    }
    return wheels;
}

std::vector<CarEngineSimulation::GearRpmLimits> Gearbox(int topRpm) {
    std::vector<CarEngineSimulation::GearRpmLimits> gears;
    // One entry for each of six gears, with a narrower range the higher the gear. At 6800 rpm the
    // first starts at 1088 and the last at 5168. Multiplying before dividing matters, as integer
    // division of the percentage by 100 would give 0.
    for (const int lowPercent : {16, 56, 63, 68, 72, 76})
        gears.push_back({topRpm * lowPercent / 100, topRpm});
    return gears;
}

CarGhostVisual& AddGhost(SceneObject& root) {
    // It keeps its depth, so that the far side of the car does not show through the near one.
    const Shader ghost{
        .name = "car_ghost", .queue = queues::Transparent - 1, .blend = Blend::Alpha, .castsShadows = false};
    // Holds 1 up to 1.0, then dips to 0.4 at 1.2, 1.6 and 1.9. The gaps shorten towards the end,
    // so the flicker quickens before it settles at 1.
    return root.AddComponent<CarGhostVisual>(ghost, Curve::Polyline({{0.0f, 1.0f},
                                                                     {1.0f, 1.0f},
                                                                     {1.2f, 0.4f},
                                                                     {1.4f, 1.0f},
                                                                     {1.6f, 0.4f},
                                                                     {1.75f, 1.0f},
                                                                     {1.9f, 0.4f},
                                                                     {2.0f, 1.0f}}));
}

void BuildRaceVisual(SceneObject& root, const CarKit& kit) {
    const CarModel model = Assemble(root, kit);
    AddShadow(root, kit.design).AddComponent<GroundHugger>();
    // A child of the body, so that the lit lamps stay on it while it moves against the root.
    MeshDrawable& brakeLights =
        CreateMeshObject("BrakeLights", &model.body->Owner(), kit.meshes.brakeLights, materials::Unlit());
    root.AddComponent<CarVisual>(
        CarVisual::Parts{.body = model.body,
                         .wheels = AddSuspension(model, kit.design.wheel),
                         .pivots = model.pivots,
                         .audio = root.AddComponent<CarAudioPlayer>(),
                         .engine = root.AddComponent<CarEngineSimulation>(Gearbox(kit.design.topRpm)),
                         .impactSource = root.CreateChild("Impact"),
                         .scrapeSource = root.CreateChild("Scrape"),
                         .vfx = AddCarEffects(model, brakeLights),
                         .ghost = AddGhost(root),
                         .maxWeightTransferX = 1.6f,
                         .maxWeightTransferZ = 4.0f});
}

}  // namespace

void RegisterCarArt() {
    // One template stands for the whole registration. `RegisterAbilityDevices` adds it first, so a
    // nested call from `KitOf` returns here.
    if (Service<Templates>().Has("SpikeTrap")) return;
    RegisterAbilityDevices();
    RegisterSurfaceParticles();
    RegisterLiveries();
    for (const CarDesign& design : CarDesigns()) {
        // The factory copies the design, since the list it comes from is gone after the loop. Its
        // meshes are built when the kit is loaded, not here.
        Service<Resources>().Register<CarKit>(std::string(design.name), [design] {
            return std::make_shared<CarKit>(design, Coachwork::Build(design));
        });
        Service<Templates>().Register(std::string(design.name), [name = design.name](SceneObject& root) {
            BuildRaceVisual(root, KitOf(name));
        });
    }
}

CarLooks LooksOf(const CarItem& car) {
    return {car.activePattern.get(), car.activeDecal.get(), car.activePaint.get()};
}

CarModel BuildCarModel(std::string_view name, const CarLooks& looks, const CarPose& pose,
                       SceneObject* parent) {
    // Comes before the root is created, so that an unknown name throws without leaving an empty
    // object in the scene.
    const CarKit& kit = KitOf(name);
    SceneObject& root = SceneObject::Create(std::string(name), parent);
    root.GetTransform().SetLocalPosition(pose.position);
    root.GetTransform().SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});

    CarModel model = Assemble(root, kit);
    AddShadow(root, kit.design);
    model.customizer->Setup(looks);
    for (const auto& front : std::span(model.wheels).first(2))
        front->GetTransform().SetLocalEulerAngles({0.0f, pose.steering, 0.0f});
    return model;
}

CarModel BuildCarModel(const CarItem& car, const CarPose& pose, SceneObject* parent) {
    return BuildCarModel(car.Data()->storeVisualName, LooksOf(car), pose, parent);
}

}  // namespace velkor
