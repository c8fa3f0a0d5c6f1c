#include <array>
#include <vector>

#include "art/cars/car_art.h"
#include "art/world/track_scenery.h"
#include "car/car_factory.h"
#include "car/input/digital_input_controller.h"
#include "car/physics/car_logic.h"
#include "car/physics/car_logic_cache.h"
#include "car/physics/layer_assigner.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/debug_draw.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "track/built_track.h"
#include "track/track_controller.h"
#include "track/track_library.h"

namespace velkor::sandbox {
namespace {

constexpr DrivingKeys Letters;
constexpr DrivingKeys Arrows{Key::Left, Key::Down, Key::Right, Key::Up};
constexpr float SpawnHeight = 1.0f;               // m, of the centre of mass
constexpr Vector3 EyeOffset{0.0f, 3.5f, -9.0f};   // m from the cars, when they stand together
constexpr float SpreadThatDoublesOffset = 10.0f;  // m
constexpr float MinTimeFactor = 1.0f / 16.0f;
constexpr float MaxTimeFactor = 2.0f;

/// Shows how deep a car's box is in each collider about it, and where it would be free of that one.
class ShowPenetration final : public Component {
public:
    explicit ShowPenetration(CarPhysicalBody& body) : _body(body) {}

private:
    static constexpr float Radius = 3.0f;  // m

    void OnLateUpdate() override {
        const OrientedBox box = _body.WorldBox();
        for (Collider* other :
             Service<Physics>().Overlap(Sphere{box.center, Radius}, AllLayers, _neighbours)) {
            if (&other->Owner() == &Owner()) continue;
            const auto penetration = other->ComputePenetration(box);
            if (!penetration) continue;
            const Vector3 free = box.center - penetration->direction * penetration->distance;
            DebugDraw::DrawLine(Color::Red, 0.0f, box.center, free);
            DebugDraw::DrawCube(Color::Red, 0.0f, _body.Rotation(), _body.Chassis().boxSize * 0.5f, free);
        }
    }

    CarPhysicalBody& _body;
    std::array<Collider*, 16> _neighbours{};
};

/// The bare physics of the reference car, on four keys.
struct CarMock {
    void Step(float deltaTime) {
        controller.HandleKeys(keys, Time::FixedStep);
        cache->Logic().Step(deltaTime, controller.GetUserInput());
    }

    Ref<CarLogicCache> cache;
    DrivingKeys keys;
    DigitalInputController controller{DigitalInputController::Times()};
};

/// Steps cars that nothing stops, so that they can be driven into walls and into each other.
class CarTest final : public Component {
public:
    explicit CarTest(std::vector<CarMock> cars) : _cars(std::move(cars)) {}

private:
    void OnFixedStep() override {
        for (CarMock& car : _cars) car.Step(Time::FixedStep);
        for (const CarMock& car : _cars) {
            car.cache->Logic().ApplyCollision(car.cache->GetCollisionResolution());
            car.cache->ResetCollisionResolution();
        }
    }

    std::vector<CarMock> _cars;
};

/// Steps one car against the track's walls, at a pace that can be changed.
class CarTest1 final : public Component {
public:
    explicit CarTest1(CarMock car) : _car(std::move(car)) {}

private:
    void OnUpdate() override {
        const Input& input = Service<Input>();
        if (input.WasPressed(Key::Minus)) _deltaTimeFactor = std::max(_deltaTimeFactor / 2.0f, MinTimeFactor);
        if (input.WasPressed(Key::Equals))
            _deltaTimeFactor = std::min(_deltaTimeFactor * 2.0f, MaxTimeFactor);
    }

    void OnFixedStep() override {
        CarLogicCache& cache = *_car.cache;
        const Vector3 start = cache.Rb().position;
        _car.Step(Time::FixedStep * _deltaTimeFactor);
        cache.Logic().ApplyContinuousCollision(start);
        ApplyStaticCollision(cache);
    }

    static void ApplyStaticCollision(CarLogicCache& cache) {
        cache.staticCollisionResolution = cache.Logic().AggregateStaticCollision();
        if (!cache.staticCollisionResolution.IsEmpty())
            cache.Logic().ApplyCollision(cache.staticCollisionResolution);
    }

    CarMock _car;
    float _deltaTimeFactor = 1.0f;
};

/// Looks the way of the first car, and backs off as the last one parts from it.
class Overlook final : public Component {
public:
    Overlook(Transform& first, Transform& last) : _first(first), _last(last) {}

private:
    void OnLateUpdate() override {
        const Vector3 middle = Lerp(_first->Position(), _last->Position(), 0.5f);
        const float zoom = 1.0f + Distance(_first->Position(), _last->Position()) / SpreadThatDoublesOffset;
        GetTransform().SetPosition(middle +
                                   Quaternion::Euler(0.0f, _first->EulerAngles().y, 0.0f) * EyeOffset * zoom);
        GetTransform().LookAt(middle + Vector3::Up);
    }

    Ref<Transform> _first;
    Ref<Transform> _last;
};

/// Builds the track and a camera, with a car on the grid for each set of keys.
std::vector<CarMock> LineUp(const Options& options, std::initializer_list<DrivingKeys> drivers) {
    const auto track = Service<TrackLibrary>().Get(options.track.value_or("seaview"));
    TrackController::Create(track, {}, ClientLayerAssigner().GetTrackLayer());
    DressTrack(*track);

    CarFactory factory;
    std::vector<CarMock> cars;
    for (const DrivingKeys& keys : drivers) {
        const TrackPose& slot = track->spawnSlots.at(cars.size());
        CarLogicCache& cache = factory.CreateMockCarLogic(slot.position + Vector3::Up * SpawnHeight,
                                                          slot.rotation, track->surfaceGrid);
        cache.Owner().AddComponent<ShowPenetration>(cache.Body());
        BuildCarModel(options.car.value_or(cars.empty() ? "hatch" : "gt"), {}, {}, &cache.Owner());
        cars.push_back({cache, keys});
    }

    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(Camera::MainTag);
    eye.AddComponent<Camera>();
    eye.AddComponent<Overlook>(cars.front().cache->GetTransform(), cars.back().cache->GetTransform());
    return cars;
}

}  // namespace

void CarTestScene(const Options& options) {
    SceneObject::Create("CarTest").AddComponent<CarTest>(LineUp(options, {Letters, Arrows}));
}

void CarTest1Scene(const Options& options) {
    SceneObject::Create("CarTest1").AddComponent<CarTest1>(LineUp(options, {Letters}).front());
}

}  // namespace velkor::sandbox
