/*
 * Follows an EMP device from its template onto a car, through alert and pulse, and on to its
 * release. The handle from SpawnOnCar keeps the device in use, and emptying it lets the device go
 * at the end of the frame. A device made ahead of time stays hidden on its car and can later move
 * to another. SceneObject::Find serves as the test of visibility, as it passes over hidden objects
 * that FindChild still finds.
 */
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
    // The pivot is looked up by this key on whichever car carries the device, so the template
    // holds no position.
    part.AddComponent<PivotAssigner>(CarPivots::PivotCenterRear);
    return effect.AddComponent<FXTrigger>(std::vector<Ref<ParticleEmitter>>(),
                                          std::vector<Ref<SceneObject>>{part});
}

/// An EMP's template, and cars to put it on.
class AbilityDeviceTest : public WorldTest {
protected:
    AbilityDeviceTest() {
        Service<Templates>().Register("Emp", [](SceneObject& device) {
            // The two effects may be made in either order, as C++ leaves the order of arguments
            // open; the tests find their parts by name.
            device.AddComponent<EmpVFXController>(AddEffect(device, "Alert"), AddEffect(device, "Pulse"));
        });
        ability.templateName = "Emp";
    }

    struct Car {
        explicit Car(Vector3 rear) {
            SceneObject& pivot = visual.CreateChild("Rear");
            pivot.GetTransform().SetPosition(rear);
            pivots = {{CarPivots::PivotCenterRear, pivot}};
        }

        SceneObject& visual = SceneObject::Create("Car");
        CarPivotsCollection pivots;
    };

    static float DistanceTo(std::string_view part, const CarPivotsCollection& pivots) {
        // Needs a part that is showing, since Find gives null for a hidden one.
        return Distance(SceneObject::Find(part)->GetTransform().Position(),
                        pivots.at(CarPivots::PivotCenterRear)->GetTransform().Position());
    }

    AbilityData ability;
};

TEST_F(AbilityDeviceTest, AnEmpShowsItsAlertThenItsPulseAtTheCarsPivotAndGoesWithTheAbility) {
    Car car({0.0f, 1.0f, -2.0f});
    auto device = AbilityDevice::SpawnOnCar(ability, car.visual, car.pivots, Vector3::Zero);
    device.Get()->PlayAlert(40.0f);
    EXPECT_TRUE(SceneObject::Find("Alert") && !SceneObject::Find("Pulse"));
    device.Get()->PlayEffect(40.0f);
    ASSERT_TRUE(!SceneObject::Find("Alert") && SceneObject::Find("Pulse"));
    EXPECT_LT(DistanceTo("Pulse", car.pivots), 1e-4f);

    device = {};
    EXPECT_TRUE(SceneObject::Find("Pulse")) << "a device lasts to the end of the frame, as a destroyed one";
    Step();
    EXPECT_FALSE(SceneObject::Find("Pulse"));
}

TEST_F(AbilityDeviceTest, APreparedDeviceWaitsOutOfSightAndAnotherCarReusesItAsIfItWereNew) {
    // The rear pivots lie far apart and only the second car gets layer 3, so anything kept from
    // the first car would show.
    Car first({0.0f, 1.0f, -2.0f}), second({30.0f, 1.0f, 5.0f});
    second.visual.SetLayer(3);
    AbilityDevice::Prepare(ability, &first.visual, first.pivots);
    const SceneObject* prepared = first.visual.FindChild("Emp");
    ASSERT_TRUE(prepared);
    EXPECT_FALSE(SceneObject::Find("Emp"));

    auto device = AbilityDevice::SpawnOnCar(ability, first.visual, first.pivots, Vector3::Zero);
    EXPECT_EQ(SceneObject::Find("Emp"), prepared);
    device.Get()->PlayAlert(40.0f);
    device.Get()->PlayEffect(40.0f);
    device = {};
    // The released device lasts until the frame ends, so the step comes before the next spawn.
    Step();

    auto again = AbilityDevice::SpawnOnCar(ability, second.visual, second.pivots, Vector3::Zero);
    ASSERT_TRUE(second.visual.FindChild("Emp"));
    EXPECT_FALSE(first.visual.FindChild("Emp"));
    // The pulse was showing at release; reuse must start with it hidden.
    EXPECT_EQ(SceneObject::Find("Pulse"), nullptr);
    EXPECT_EQ(second.visual.FindChild("Emp")->Layer(), 3);
    again.Get()->PlayAlert(40.0f);
    EXPECT_TRUE(SceneObject::Find("Alert") && !SceneObject::Find("Pulse"));
    EXPECT_LT(DistanceTo("Alert", second.pivots), 1e-4f);

    auto third = AbilityDevice::SpawnOnCar(ability, first.visual, first.pivots, Vector3::Zero);
    EXPECT_TRUE(first.visual.FindChild("Emp")) << "one in use is not taken";
}

}  // namespace
}  // namespace velkor
