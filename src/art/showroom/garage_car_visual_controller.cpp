#include "art/showroom/garage_car_visual_controller.h"

#include "data/cars/car_data.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float GlideRate = 5.0f;  // 1/s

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
    _camera->fieldOfView = Lerp(_camera->fieldOfView, _target.fov, share);
    eye.SetPose(Lerp(eye.Position(), _target.position, share),
                Lerp(eye.Rotation(), Quaternion::Euler(_target.eulerAngles), share));
}

}  // namespace velkor
