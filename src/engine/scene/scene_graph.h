#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"

namespace velkor {

/// Owns a world's scene objects and calls their components' hooks.
class SceneGraph {
public:
    SceneObject& Create(std::string name, SceneObject* parent);
    std::span<SceneObject* const> Roots() const { return _roots; }

    /// Changes whenever an object is made, destroyed, moved in the hierarchy, or switched on or off.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    /// Grows whenever a transform on the layer, or an ancestor of one, moves after its pose was last read:
    /// a transform that has been read since a count was taken has not moved while the count holds.
    const uint64_t& LayerMoves(int layer) const { return _layerMoves[layer & 31]; }

    /// Starts the components that are new, then calls the hook on all that are live.
    void Run(Hook hook);
    void DestroyDoomed();
    void NotifyQuit();
    void Clear();

    /// The scene that new root objects join.
    std::string activeScene;

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;

    /// A component is dropped from the runners before its memory goes, so a runner need not check it
    /// through a reference, which would read a line of its own for each component at each hook.
    /// Runners stand by their turn, then by the group that takes its turns together, none first, then by
    /// their own order, then by when they started.
    struct Runner {
        Component* component;
        RunOrder order;
        RunOrder turn;
        std::uint32_t group;

        auto Place() const { return std::tuple(turn, group, order); }
    };

    void NoteHierarchyChange() { ++_hierarchyVersion; }
    /// The object's transform has moved.
    static void NoteMove(SceneObject& object) { ++object._graph._layerMoves[object._layer & 31]; }
    void QueueStart(Component& component) { _starting.emplace_back(component); }
    void StartQueued();
    /// Drops the runners of the components that have been destroyed.
    void ForgetRetired();
    void Doom(SceneObject& object) { _doomedObjects.emplace_back(object); }
    void Doom(Component& component) { _doomedComponents.emplace_back(component); }
    void DestroyNow(SceneObject& object);
    void Retire(SceneObject& object);
    void Bury(SceneObject& object);
    void Remove(Component& component);

    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    std::vector<Ref<Component>> _starting;
    std::array<std::vector<Runner>, static_cast<size_t>(Hook::Count)> _runners;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    /// Emptied batches of the lists above, kept for their capacity so that a frame that destroys
    /// objects need not allocate to do so.
    struct {
        std::vector<Ref<SceneObject>> doomedObjects;
        std::vector<Ref<Component>> doomedComponents;
        std::vector<std::unique_ptr<SceneObject>> deadObjects;
        std::vector<std::unique_ptr<Component>> deadComponents;
    } _spare;
    std::vector<SceneObject*> _retiring;  ///< the children that `Retire` goes through
    std::uint32_t _turnGroups = 0;        ///< of roots that take their turns together
    uint64_t _hierarchyVersion = 0;
    std::array<uint64_t, 32> _layerMoves{};
};

}  // namespace velkor
