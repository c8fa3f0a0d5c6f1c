/*
 * Puts a display car on each podium step that has a driver in that position, then plays a
 * five-second camera move that ends framed on those cars and steps. SpawnCars has to run first,
 * since it finds the podium and camera that the move needs; while either is missing, the move does
 * not start. OnUpdate advances the move, and DestroyCars removes the cars, on request or when the
 * component is destroyed.
 */
#include "screens/race/podium/podium_cars_intro.h"

#include "art/showroom/display_car.h"
#include "art/showroom/showroom_scenes.h"
#include "engine/scene/time.h"
#include "graphics/framing/bounds_framing.h"
#include "graphics/framing/meshes_aggregated_bounds.h"
#include "race/presentation/podium.h"
#include "screens/race/podium/podium_model.h"

namespace velkor {
namespace {

constexpr float MoveSeconds = 5.0f;
constexpr float StartRise = 0.05f;  // m above the anchor
constexpr float EndRise = 0.15f;
constexpr float StartTilt = 5.0f;  // degrees below the anchor's forward axis
constexpr float EndTilt = 8.0f;
constexpr float Zoom = 2.0f;  // degrees

template <class T>
T* FindTagged(std::string_view tag) {
    SceneObject* object = SceneObject::FindWithTag(tag);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void PodiumCarsIntro::SpawnCars(const PodiumModel& model) {
    _podium = FindTagged<Podium>(showroom::PodiumSpawnTag);
    _camera = FindTagged<Camera>(showroom::PodiumCameraTag);
    if (!_podium) return;
    const auto places = _podium->CarsOrderedPosition();
    for (const auto& driver : model.DriverInfo) {
        const int slot = driver.finalPosition - 1;
        // Positions count from 1 and places from 0. With three places, position 3 takes slot 2,
        // while position 4 (slot 3) and an unplaced driver's 0 (slot -1) get no car.
        if (slot < 0 || slot >= std::ssize(places)) continue;
        const CarItem& car = *driver.deck.Car();
        _spawned.emplace_back(SpawnDisplayCar(*car.Data(), *places[slot], LooksOf(car)));
    }
}

/// An empty step counts as a small car, so that a short field does not leave the picture lopsided.
std::vector<Vector3> PodiumCarsIntro::PointsToFrame() const {
    // Reads _podium unchecked, so a caller has to test it first.
    std::vector<Vector3> points;
    const auto add = [&](SceneObject& object) {
        std::ranges::copy(MeshesAggregatedBounds::Of(object).GetWorldPoints(), std::back_inserter(points));
    };
    for (const auto& car : _spawned) add(*car);
    for (const auto& place : _podium->CarsOrderedPosition()) add(*place);
    return points;
}

void PodiumCarsIntro::PlayPodiumPreviewSequenceLoop(UIRect& referenceRect) {
    if (!_podium || !_camera) return;
    // This is the field of view for the end of the move. The start adds Zoom, so a result of 30
    // degrees opens at 32 and narrows to 30.
    const float fov = _camera->Owner().GetComponent<FieldOfViewBoundsFraming>()->GetTargetFov(
        referenceRect, PointsToFrame());
    const Transform& anchor = _podium->CameraTransform();
    const auto key = [&](float rise, float tilt, float fieldOfView) {
        // The rise follows the world's up axis, while the tilt, multiplied on the right, turns
        // about the anchor's own x axis.
        return KeyFrame{anchor.Position() + Vector3::Up * rise,
                        anchor.Rotation() * Quaternion::Euler({tilt, 0.0f, 0.0f}), fieldOfView};
    };
    _previewCamera.emplace(*_camera, Curve{{{0.0f, 0.0f}, {1.0f, 1.0f}}});
    _previewCamera->StartPreview(key(StartRise, StartTilt, fov + Zoom), key(EndRise, EndTilt, fov),
                                 MoveSeconds, [] {});
    _previewCamera->Update(0.0f);
}

void PodiumCarsIntro::DestroyCars() {
    // The list is emptied before any car is destroyed, so calling this again, as OnDestroy may,
    // finds nothing left to destroy.
    for (const auto& car : std::exchange(_spawned, {})) {
        if (car) car->Destroy();
    }
}

void PodiumCarsIntro::OnUpdate() {
    if (_previewCamera && _camera) _previewCamera->Update(Time::Delta());
}

}  // namespace velkor
