#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace velkor {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_owner) RefreshLive();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_retired) return {};
    std::erase_if(_routines, [](const Routine& old) { return old.IsDone(); });
    return _routines.emplace_back(std::move(routine)).Start();
}

void Component::StopAllRoutines() {
    // Whoever awaits one of them may start another.
    const auto stopped = std::move(_routines);
}

void Component::Destroy() {
    _owner->_graph.Doom(*this);
}

void Component::Call(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        // Asked only now: a hook that destroyed the object leaves its memory to the end of the frame, and
        // holding a reference over every call costs each one two atomic counts on another cache line.
        const Ref<SceneObject> owner = _owner;
        Log::Exception(fmt::format("In a component of \"{}\"", owner ? owner->Name() : ""),
                       std::current_exception());
    }
}

void Component::RefreshLive() {
    const bool live = _enabled && !_retired && _owner->IsActiveInHierarchy();
    if (live == _live) return;
    _live = live;
    if (live && !_started) _owner->_graph.QueueStart(*this);
    Call(live ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Retire() {
    if (std::exchange(_retired, true)) return;
    StopAllRoutines();
    RefreshLive();
    Call(&Component::OnDestroy);
}

}  // namespace velkor
