/*
 * Keeps an object's links, layer, active state and components in step as the hierarchy changes.
 * The graph lists the roots and a parent its children; `Siblings()` picks the list by `_parent`,
 * so an object must leave its old list before `_parent` changes. `_activeInHierarchy` is a cached
 * result that `RefreshActive` pushes down the tree, which is why a change of parent or activity
 * ends with that call. Destruction is handed to the graph, queued or at once.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/scene_graph.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

/// Visits active objects depth first until `visit` returns true, and returns that object.
SceneObject* Search(std::span<SceneObject* const> objects, const auto& visit) {
    // The object's own switch is enough here: the walk starts at the roots and never enters an
    // inactive object, so whatever it reaches is active in the hierarchy.
    for (SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        if (visit(*object)) return object;
        if (SceneObject* found = Search(object->Children(), visit)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneGraph& graph = parent ? parent->_graph : World::Current().Graph();
    return graph.Create(std::move(name), parent);
}

std::span<SceneObject* const> SceneObject::Roots() {
    return World::Current().Graph().Roots();
}

SceneObject* SceneObject::Find(std::string_view name) {
    return Search(Roots(), [&](const SceneObject& object) { return object._name == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return Search(Roots(), [&](const SceneObject& object) { return object._tag == tag; });
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> all;
    Search(Roots(), [&](SceneObject& object) {
        if (object._tag == tag) all.push_back(&object);
        return false;
    });
    return all;
}

void SceneObject::SetLayer(int layer) {
    if (std::exchange(_layer, layer) == layer) return;
    for (const auto& component : _components) {
        if (!component->_retired) component->OnLayerChanged();
    }
}

void SceneObject::SetLayerRecursive(int layer) {
    SetLayer(layer);
    // Goes on even if this object already had the layer, since a descendant may have another.
    for (SceneObject* child : _children) child->SetLayerRecursive(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_active, active) != active) NotifyHierarchyChanged();
    RefreshActive();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    const auto found = std::ranges::find(_children, name, &SceneObject::_name);
    return found != _children.end() ? *found : nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _dying) return;
    if (parent && parent->IsWithin(*this)) throw std::logic_error("An object cannot be its own ancestor");

    const Vector3 position = _transform.Position();
    const Quaternion rotation = _transform.Rotation();
    // `_parent` cannot be null here, or the first check would have returned. The scene is read
    // through the old parent while the link still stands; a child of a kept root gets none, and so
    // stays kept.
    if (!parent) _scene = _parent->SceneName();
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    _graph.NoteHierarchyChange();

    _transform.Invalidate();
    if (keep == Keep::WorldPose) _transform.SetPose(position, rotation);
    NotifyHierarchyChanged();
    RefreshActive();
}

size_t SceneObject::SiblingIndex() const {
    return static_cast<size_t>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = Siblings();
    // Among three siblings an index of 9 counts as 2, so the last one stays put without a notice.
    // Otherwise the index is the place after removal: moving A to 1 in A, B, C leaves B, C and
    // then gives B, A, C.
    if (_dying || std::min(index, siblings.size() - 1) == SiblingIndex()) return;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())), this);
    _graph.NoteHierarchyChange();
    NotifyHierarchyChanged();
}

void SceneObject::Destroy() {
    if (!std::exchange(_doomed, true)) _graph.Doom(*this);
}

void SceneObject::DestroyNow() {
    _graph.DestroyNow(*this);
}

void SceneObject::TakeTurnsTogether(RunOrder turn) {
    // Groups count from 1, because 0 means none. A further call keeps the group and changes only
    // the turn.
    if (!_turns) _turns = ++_graph._turnGroups;
    _turn = turn;
}

void SceneObject::KeepAcrossScenes() {
    if (_parent) return _parent->KeepAcrossScenes();
    _scene.reset();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    attached._owner = this;
    try {
        attached.OnCreate();
    } catch (...) {
        // It never came to life, so it gets no further hooks.
        attached._retired = true;
        // Hands the component to the graph's dead list, so it is freed in `DestroyDoomed` and not
        // during this handler.
        _graph.Remove(attached);
        throw;
    }
    attached.RefreshLive();
}

void SceneObject::RefreshActive() {
    const bool active = _active && (!_parent || _parent->_activeInHierarchy);
    // Descendants derive their state from this flag, so if it holds, the descent can stop.
    if (active == _activeInHierarchy) return;
    // Set before the hooks run, so that a child created by one inherits the new state.
    _activeInHierarchy = active;
    _graph.NoteHierarchyChange();

    // By index, because a hook may add components and children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!_activeInHierarchy) component.StopAllRoutines();
        component.RefreshLive();
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
}

void SceneObject::NotifyHierarchyChanged() {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_retired) _components[i]->OnHierarchyChanged();
    }
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _graph._roots;
}

}  // namespace velkor
