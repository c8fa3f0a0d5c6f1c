#include "graphics/car/ability_device.h"

#include "data/race/ability_data.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "graphics/car/emp_vfx_controller.h"

namespace velkor {
namespace {

EmpVFXController* EmpOf(const Ref<SceneObject>& device) {
    return device ? device->GetComponent<EmpVFXController>() : nullptr;
}

}  // namespace

std::unique_ptr<AbilityDevice> AbilityDevice::SpawnOnCar(const AbilityData& ability, SceneObject& visual,
                                                         CarPivotsCollection pivots, Vector3 position) {
    SceneObject& object = Service<Templates>().Instantiate(ability.templateName, &visual);
    object.GetTransform().SetLocalPosition(position - visual.GetTransform().Position());
    return std::make_unique<AbilityDevice>(object, std::move(pivots));
}

std::unique_ptr<AbilityDevice> AbilityDevice::SpawnOnTrack(const AbilityData& ability, Vector3 position,
                                                           Quaternion rotation) {
    SceneObject& object = Service<Templates>().Instantiate(ability.templateName);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    return std::make_unique<AbilityDevice>(object, CarPivotsCollection());
}

AbilityDevice::~AbilityDevice() {
    if (_object) _object->Destroy();
}

void AbilityDevice::PlayAlert(float radius) {
    if (EmpVFXController* emp = EmpOf(_object)) emp->PlayAlert(radius, _pivots);
}

void AbilityDevice::PlayEffect(float radius) {
    if (EmpVFXController* emp = EmpOf(_object)) emp->PlayEffect(radius, _pivots);
}

}  // namespace velkor
