#include "graphics/car/ability_device.h"

#include <limits>

#include "data/race/ability_data.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "graphics/car/emp_vfx_controller.h"

namespace velkor {

/// The devices of a world, in use or waiting.
class AbilityDevice::Pool {
public:
    /// One that waits, made by the template for a place of the same kind: on a parent, this one if it can,
    /// or on the root of the active scene.
    AbilityDevice* FindIdle(std::string_view templateName, const SceneObject* parent) {
        std::erase_if(_devices, [](const Ref<AbilityDevice>& device) { return !device; });
        AbilityDevice* onOtherParent = nullptr;
        for (const auto& device : _devices) {
            const SceneObject& object = device->Owner();
            if (!device->IsIdle() || object.Name() != templateName) continue;
            if (!parent) {
                // A root belongs to the scene that was active when it was made.
                if (!object.Parent() && object.SceneName() == World::Current().Graph().activeScene)
                    return device.Get();
            } else if (object.Parent() == parent) {
                return device.Get();
            } else if (object.Parent() && !onOtherParent) {
                onOtherParent = device.Get();
            }
        }
        return onOtherParent;
    }

    void Add(AbilityDevice& device) { _devices.emplace_back(device); }

private:
    void PutAwayLeaving() {
        // By index, because the hooks of what is switched off might spawn another.
        for (size_t i = 0; i < _devices.size(); ++i) {
            if (AbilityDevice* device = _devices[i].Get(); device && device->_isLeaving) device->PutAway();
        }
    }

    std::vector<Ref<AbilityDevice>> _devices;
    Subscription _frameEnd = World::Current().On(Phase::EndOfFrame).Subscribe([this] { PutAwayLeaving(); });
};

namespace {

EmpVFXController* EmpOf(const SceneObject& device) {
    return device.GetComponent<EmpVFXController>();
}

}  // namespace

AbilityDeviceHandle AbilityDevice::SpawnOnCar(const AbilityData& ability, SceneObject& visual,
                                              const CarPivotsCollection& pivots, Vector3 position) {
    AbilityDevice& device = Take(ability.templateName, &visual);
    device._pivots = pivots;  // into the nodes that it holds from before
    device.GetTransform().SetLocalPosition(position - visual.GetTransform().Position());
    return device.Enter();
}

AbilityDeviceHandle AbilityDevice::SpawnOnTrack(const AbilityData& ability, Vector3 position,
                                                Quaternion rotation) {
    AbilityDevice& device = Take(ability.templateName, nullptr);
    device._pivots.clear();
    device.GetTransform().SetPosition(position);
    device.GetTransform().SetRotation(rotation);
    return device.Enter();
}

void AbilityDevice::Prepare(const AbilityData& ability, SceneObject* parent,
                            const CarPivotsCollection& pivots) {
    if (!Service<Templates>().Has(ability.templateName)) return;
    AbilityDevice& device = Make(ability.templateName, parent);
    device._pivots = pivots;
    device.PutAway();
}

AbilityDevice& AbilityDevice::Make(std::string_view templateName, SceneObject* parent) {
    AbilityDevice& device =
        Service<Templates>().Instantiate(templateName, parent).AddComponent<AbilityDevice>();
    Service<Pool>().Add(device);
    return device;
}

AbilityDevice& AbilityDevice::Take(std::string_view templateName, SceneObject* parent) {
    AbilityDevice* device = Service<Pool>().FindIdle(templateName, parent);
    if (!device) {
        device = &Make(templateName, parent);
    } else if (SceneObject& object = device->Owner(); object.Parent() != parent) {
        // On the layer of its new parent, as the template would have made it.
        object.SetParent(parent);
        if (object.Layer() != parent->Layer()) object.SetLayerRecursive(parent->Layer());
    }
    device->_isInUse = true;
    return *device;
}

/// Placed as a new one would be: last among its siblings.
AbilityDeviceHandle AbilityDevice::Enter() {
    Owner().SetSiblingIndex(std::numeric_limits<size_t>::max());
    Owner().SetActive(true);
    return AbilityDeviceHandle(*this);
}

void AbilityDevice::PutAway() {
    _isInUse = _isLeaving = false;
    Owner().SetActive(false);
    if (EmpVFXController* emp = EmpOf(Owner())) emp->Stop();
}

void AbilityDevice::PlayAlert(float radius) {
    if (EmpVFXController* emp = EmpOf(Owner())) emp->PlayAlert(radius, _pivots);
}

void AbilityDevice::PlayEffect(float radius) {
    if (EmpVFXController* emp = EmpOf(Owner())) emp->PlayEffect(radius, _pivots);
}

}  // namespace velkor
