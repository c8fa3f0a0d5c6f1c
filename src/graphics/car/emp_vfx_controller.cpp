#include "graphics/car/emp_vfx_controller.h"

namespace velkor {
namespace {

void Play(FXTrigger& effect, float radius, const CarPivotsCollection& pivots) {
    // Scaled first, or the scale would throw the marked parts off their pivots.
    effect.GetTransform().SetLocalScale(Vector3::One * (2.0f * radius));
    effect.Setup(pivots);
    effect.Play();
}

}  // namespace

void EmpVFXController::PlayAlert(float radius, const CarPivotsCollection& pivots) {
    Play(*_alertTrigger, radius, pivots);
}

void EmpVFXController::PlayEffect(float radius, const CarPivotsCollection& pivots) {
    _alertTrigger->Stop();
    Play(*_activateTrigger, radius, pivots);
}

void EmpVFXController::Stop() {
    _alertTrigger->Stop();
    _activateTrigger->Stop();
}

}  // namespace velkor
