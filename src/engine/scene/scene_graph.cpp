#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace velkor {

SceneObject& SceneGraph::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    _objects.emplace(&object, std::move(owned));
    object._parent = parent;
    if (parent) {
        object._layer = parent->_layer;
        object._activeInHierarchy = parent->_activeInHierarchy;
    } else {
        object._scene = activeScene;
    }
    object.Siblings().push_back(&object);
    NoteHierarchyChange();
    return object;
}

void SceneGraph::Run(Hook hook) {
    constexpr std::array Hooks{&Component::OnFixedStep, &Component::OnUpdate, &Component::OnLateUpdate};
    StartQueued();

    const auto index = static_cast<size_t>(hook);
    bool anyGone = false;
    // A component destroyed meanwhile is retired, and its memory lasts to the end of the frame.
    const auto isGone = [index](const Runner& runner) {
        return runner.component->_retired || runner.component->_declined[index];
    };
    for (const Runner& runner : _runners[index]) {
        if (isGone(runner)) {
            anyGone = true;
        } else if (runner.component->_live) {
            runner.component->Call(Hooks[index]);
        }
    }
    if (anyGone) std::erase_if(_runners[index], isGone);
}

void SceneGraph::StartQueued() {
    // By index, because starting one component may queue others.
    for (size_t i = 0; i < _starting.size(); ++i) {
        Component* component = _starting[i].Get();
        if (!component || !component->_live || std::exchange(component->_started, true)) continue;
        const SceneObject* root = component->_owner;
        while (root->_parent) root = root->_parent;
        const RunOrder order = component->Order();
        const Runner runner{component, order, root->_turns ? root->_turn : order, root->_turns};
        for (auto& runners : _runners) {
            runners.insert(std::ranges::upper_bound(runners, runner.Place(), {}, &Runner::Place), runner);
        }
        component->Call(&Component::OnStart);
    }
    _starting.clear();
}

void SceneGraph::ForgetRetired() {
    for (auto& runners : _runners) {
        std::erase_if(runners, [](const Runner& runner) { return runner.component->_retired; });
    }
}

namespace {

/// Takes the batch that a list holds, and leaves the list the capacity that the last batch had.
template <class T>
std::vector<T> TakeBatch(std::vector<T>& list, std::vector<T>& spare) {
    return std::exchange(list, std::move(spare));
}

/// Empties a batch, and keeps it as the spare for the next.
template <class T>
void ReturnBatch(std::vector<T>& batch, std::vector<T>& spare) {
    batch.clear();
    spare = std::move(batch);
}

}  // namespace

void SceneGraph::DestroyDoomed() {
    // Hooks and destructors may doom further objects, and so each round works on batches of its own.
    while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_deadComponents.empty() ||
           !_deadObjects.empty()) {
        auto components = TakeBatch(_doomedComponents, _spare.doomedComponents);
        for (const auto& component : components) {
            if (component) component->Retire();
            if (component) Remove(*component);
        }
        ReturnBatch(components, _spare.doomedComponents);
        auto objects = TakeBatch(_doomedObjects, _spare.doomedObjects);
        for (const auto& object : objects) {
            if (object) DestroyNow(*object);
        }
        ReturnBatch(objects, _spare.doomedObjects);

        // Components go first, so that their destructors can still reach their objects.
        auto deadObjects = TakeBatch(_deadObjects, _spare.deadObjects);
        auto deadComponents = TakeBatch(_deadComponents, _spare.deadComponents);
        if (!deadComponents.empty()) ForgetRetired();
        ReturnBatch(deadComponents, _spare.deadComponents);
        ReturnBatch(deadObjects, _spare.deadObjects);
    }
}

void SceneGraph::NotifyQuit() {
    std::vector<Ref<Component>> components;
    for (SceneObject* root : _roots) {
        for (Component* component : root->GetComponentsInChildren<Component>(Inactive::Include)) {
            components.emplace_back(component);
        }
    }
    for (const auto& component : components) {
        if (component) component->Call(&Component::OnQuit);
    }
}

void SceneGraph::Clear() {
    do {
        while (!_roots.empty()) DestroyNow(*_roots.back());
        DestroyDoomed();
    } while (!_roots.empty());
}

void SceneGraph::DestroyNow(SceneObject& object) {
    if (object._dying) return;
    const Ref<SceneObject> alive = object;
    Retire(object);
    if (!alive) return;  // a hook destroyed an ancestor
    std::erase(object.Siblings(), &object);
    object._parent = nullptr;
    Bury(object);
    NoteHierarchyChange();
}

void SceneGraph::Retire(SceneObject& object) {
    object._doomed = object._dying = true;
    for (size_t i = 0; i < object._components.size(); ++i) object._components[i]->Retire();

    // A copy, because a hook may destroy a child or move it to safety. The copies of one descent are stacked
    // in one list, which keeps its capacity for the next.
    const size_t first = _retiring.size();
    _retiring.insert(_retiring.end(), object._children.begin(), object._children.end());
    const size_t end = _retiring.size();
    for (size_t i = first; i < end; ++i) {
        if (SceneObject* child = _retiring[i]; child->_parent == &object) Retire(*child);
    }
    _retiring.resize(first);
}

void SceneGraph::Bury(SceneObject& object) {
    for (SceneObject* child : std::exchange(object._children, {})) Bury(*child);
    while (!object._components.empty()) {
        Component& last = *object._components.back();
        last.Retire();  // in case a hook added it at the last moment
        Remove(last);
    }
    object._dying = true;
    object._activeInHierarchy = object._active = false;
    object.ExpireRefs();
    object._transform.ExpireRefs();
    _deadObjects.push_back(std::move(_objects.extract(&object).mapped()));
}

void SceneGraph::Remove(Component& component) {
    auto& components = component._owner->_components;
    const auto found = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    if (found == components.end()) return;
    component.ExpireRefs();
    _deadComponents.push_back(std::move(*found));
    components.erase(found);
}

}  // namespace velkor
