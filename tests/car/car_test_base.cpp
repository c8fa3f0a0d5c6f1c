/*
 * Builds the world that the car tests drive in. The Referee component advances the listed cars
 * each fixed step and then resolves the contacts between them; AddCar puts cars on its list and
 * RemoveCars takes them off. LoadTrack has to come before the cars that are to drive on the track,
 * since AddCar hands the current track to the factory.
 */
#include "tests/car/car_test_base.h"

#include "car/collision/dynamic_collision_solver.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"
#include "track/track_library.h"
#include "transport/net_time.h"

namespace velkor {

class CarTest::Referee final : public Component {
public:
    explicit Referee(const ILayerAssigner& layers) : _solver(layers) {}

    std::vector<ICar*> cars;

private:
    void OnFixedStep() override {
        NetTime::SetSampleTime(static_cast<float>(Time::Now()));
        _collidable.clear();
        for (ICar* car : cars) {
            // UpdatePhysicsClient must stand first: it moves the car, and a car without a track
            // would stay still if HasTrack were asked before it.
            if (car->UpdatePhysicsClient() && car->HasTrack()) {
                car->CenterTrack().Compute(car->Body().GroundPosition());
                car->IdealTrack().Compute(car->Body().GroundPosition());
            }
            if (!car->IgnoreCarToCarCollision()) _collidable.push_back(&car->LogicCache());
        }
        // Runs once all cars have moved, so each pair is compared at positions of the same step.
        _solver.AggregateCollisionsResolution(_collidable);
    }

    DynamicCollisionSolver _solver;
    std::vector<CarLogicCache*> _collidable;
};

CarTest::CarTest() : _referee(&SceneObject::Create("Referee").AddComponent<Referee>(layers)) {}

void CarTest::AddFloor() {
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetLayer(layers.GetTrackLayer());
    // The box is 10 high around y = -5, which puts its top at 0.
    floor.AddComponent<BoxCollider>(Vector3{0, -5, 0}, Vector3{20000, 10, 20000});
}

void CarTest::AddWall(Vector3 center, Vector3 size) {
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetLayer(layers.GetTrackLayer());
    wall.SetTag(std::string(TrackController::WallTag));
    wall.AddComponent<BoxCollider>(center, size);
}

TrackController& CarTest::LoadTrack(std::string_view name, SurfaceList surfaces) {
    if (track) track->Owner().SetActive(false);
    track = &TrackController::Create(Service<TrackLibrary>().Get(name), std::move(surfaces),
                                     layers.GetTrackLayer());
    return *track;
}

ICar& CarTest::AddCar(Vector3 position, float yaw, NetworkData role) {
    const CarFactory factory(layers, track, slipStreaming, track ? track->SurfaceMatrix() : nullptr);
    const bool isOffline = role.inputPrediction && !role.enableInputBuffer;
    // Bits repeat after 32 cars: the 33rd gets the bit of the first. RemoveCars doesn't reset the
    // count.
    ICar& car = factory.CreateICar(blueprint, {.bitId = 1u << (_carCount++ % 32),
                                               .groundPosition = position,
                                               .rotation = Quaternion::Euler(0, yaw, 0),
                                               .networkData = role,
                                               .physicsData = {.ignoreCarToCarCollision = !isOffline}});
    _referee->cars.push_back(&car);
    return car;
}

ICar& CarTest::AddCarOnTrack(float distance, float speed, NetworkData role) {
    // Needs a track from LoadTrack. AddCar takes just a yaw, so Reset applies the full rotation,
    // and Forward() is read after it.
    const TrackPose pose = track->Geometry().PoseAt(distance);
    ICar& car = AddCar(pose.position, 0.0f, role);
    car.Reset(pose.position, pose.rotation);
    car.Rb().velocity = car.Body().Forward() * speed;
    return car;
}

void CarTest::RemoveCars() {
    // The list is emptied before the Step below, so the Referee follows no pointer to a destroyed
    // car.
    for (ICar* car : std::exchange(_referee->cars, {})) car->Owner().Destroy();
    Step();
}

}  // namespace velkor
