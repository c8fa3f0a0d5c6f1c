#include "graphics/car/ability_device.h"

#include "data/race/ability_data.h"
#include "engine/scene/templates.h"
#include "graphics/car/emp_vfx_controller.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

/// An effect of one visible part, which belongs at the car's rear.
FXTrigger& AddEffect(SceneObject& device, const std::string& name) {
    SceneObject& effect = device.CreateChild("Effect");
    SceneObject& part = effect.CreateChild(name);
    part.AddComponent<PivotAssigner>(CarPivots::PivotCenterRear);
    return effect.AddComponent<FXTrigger>(std::vector<Ref<ParticleEmitter>>(),
                                          std::vector<Ref<SceneObject>>{part});
}

using AbilityDeviceTest = WorldTest;

TEST_F(AbilityDeviceTest, AnEmpShowsItsAlertThenItsPulseAtTheCarsPivotAndGoesWithTheAbility) {
    Service<Templates>().Register("Emp", [](SceneObject& device) {
        device.AddComponent<EmpVFXController>(AddEffect(device, "Alert"), AddEffect(device, "Pulse"));
    });
    AbilityData ability;
    ability.templateName = "Emp";
    SceneObject& car = SceneObject::Create("Car");
    SceneObject& rear = car.CreateChild("Rear");
    rear.GetTransform().SetPosition({0.0f, 1.0f, -2.0f});

    auto device =
        AbilityDevice::SpawnOnCar(ability, car, {{CarPivots::PivotCenterRear, rear}}, Vector3::Zero);
    device->PlayAlert(40.0f);
    EXPECT_TRUE(SceneObject::Find("Alert") && !SceneObject::Find("Pulse"));
    device->PlayEffect(40.0f);
    ASSERT_TRUE(!SceneObject::Find("Alert") && SceneObject::Find("Pulse"));
    EXPECT_LT(Distance(SceneObject::Find("Pulse")->GetTransform().Position(), rear.GetTransform().Position()),
              1e-4f);

    device.reset();
    Step();
    EXPECT_FALSE(SceneObject::Find("Pulse"));
}

}  // namespace
}  // namespace velkor
