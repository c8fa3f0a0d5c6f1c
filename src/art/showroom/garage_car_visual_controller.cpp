#include "art/showroom/garage_car_visual_controller.h"

#include <cmath>

#include "data/cars/car_data.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float GlideRate = 5.0f;  // 1/s
// Nearer than this the camera takes its framing at once: an easing that only ever halves the distance
// would keep the picture trembling in its last bits, and the garage would never stand still.
constexpr float SettledMetres = 1e-4f;
constexpr float SettledDegrees = 1e-3f;  // of the field of view
constexpr float SettledTurn = 1e-5f;     // apart in each part of the rotation's quaternion: some 1e-3°

bool IsNear(Quaternion a, Quaternion b) {
    return std::abs(a.x - b.x) < SettledTurn && std::abs(a.y - b.y) < SettledTurn &&
           std::abs(a.z - b.z) < SettledTurn && std::abs(a.w - b.w) < SettledTurn;
}

}  // namespace

GarageCarVisualController::GarageCarVisualController(Camera& camera, const Framings& framings,
                                                     SceneObject& carPivot, ParticleEmitter& levelUpParticles)
    : _camera(camera),
      _framings(framings),
      _target(framings.landscape),
      _carPivot(carPivot),
      _levelUpParticles(levelUpParticles) {
    Approach(1.0f);
}

void GarageCarVisualController::SetCarVisual(const CarData& car, const CarLooks& looks) {
    if (car.id == _instancedId) return SetCarCustomization(looks);
    DestroyCarVisualInstance();
    _lastInstance = SpawnDisplayCar(car, *_carPivot, looks);
    _instancedId = car.id;
}

void GarageCarVisualController::SetCarCustomization(const CarLooks& looks) {
    if (_lastInstance) _lastInstance->GetComponentInChildren<CarCustomizer>(Inactive::Include)->Setup(looks);
}

void GarageCarVisualController::DestroyCarVisualInstance() {
    if (_lastInstance) _lastInstance->DestroyNow();
    _lastInstance = {};
    _instancedId = {};
}

void GarageCarVisualController::ShowCarVisualInstance() {
    if (_lastInstance) _lastInstance->SetActive(true);
}

void GarageCarVisualController::HideCarVisualInstance() {
    if (_lastInstance) _lastInstance->SetActive(false);
}

void GarageCarVisualController::PlayLevelUpParticle() {
    _levelUpParticles->Play();
}

void GarageCarVisualController::OnUpdate() {
    Approach(Clamp01(GlideRate * Time::Delta()));
}

void GarageCarVisualController::Approach(float share) {
    Transform& eye = _camera->GetTransform();
    const Quaternion rotation = Quaternion::Euler(_target.eulerAngles);
    if (Distance(eye.Position(), _target.position) < SettledMetres && IsNear(eye.Rotation(), rotation) &&
        std::abs(_camera->fieldOfView - _target.fov) < SettledDegrees)
        share = 1.0f;
    _camera->fieldOfView = Lerp(_camera->fieldOfView, _target.fov, share);
    eye.SetPose(Lerp(eye.Position(), _target.position, share), Lerp(eye.Rotation(), rotation, share));
}

}  // namespace velkor
