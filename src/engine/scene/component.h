#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace velkor {

class SceneObject;
class Transform;

/// The hooks that recur.
enum class Hook : uint8_t { FixedStep, Update, LateUpdate, Count };

/// Within each recurring hook, components run in this order, and then in the order they started.
enum class RunOrder : int8_t { First, Input, Default, Server, Camera, Last };

/// One behaviour of a scene object. A hook that throws is logged, and the frame goes on.
class Component : public Referable {
public:
    virtual ~Component() = default;

    /// Valid from `OnCreate` on, not in the constructor.
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Enabled, on an object that is active in the hierarchy: the state in which the recurring hooks run.
    bool IsLive() const { return _live; }

    /// Runs the routine up to its first wait. It stops when the component is destroyed or its object goes
    /// from active to inactive; it may be started on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Removes this component from its object at the end of the frame.
    void Destroy();

    virtual RunOrder Order() const { return RunOrder::Default; }

protected:
    /// Inside `AddComponent`, whether or not the object is active.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first recurring hook.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Its own object was switched on or off, or moved to another parent or among its siblings.
    virtual void OnHierarchyChanged() {}
    /// Its own object has moved to another layer.
    virtual void OnLayerChanged() {}
    /// The world is about to be destroyed.
    virtual void OnQuit() {}

private:
    friend class SceneGraph;
    friend class SceneObject;

    // A component that does not override one of these is called once, and then costs nothing.
    virtual void OnFixedStep() { Decline(Hook::FixedStep); }
    virtual void OnUpdate() { Decline(Hook::Update); }
    virtual void OnLateUpdate() { Decline(Hook::LateUpdate); }

    void Decline(Hook hook) { _declined[static_cast<size_t>(hook)] = true; }
    void Call(void (Component::*hook)());
    void RefreshLive();
    void Retire();

    SceneObject* _owner = nullptr;
    std::vector<Routine> _routines;
    bool _declined[static_cast<size_t>(Hook::Count)] = {};
    bool _enabled = true;
    bool _live = false;
    bool _started = false;
    bool _retired = false;
};

}  // namespace velkor
