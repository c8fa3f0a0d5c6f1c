#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace velkor {

class SceneGraph;

/// Whether a search of the hierarchy looks at inactive objects too.
enum class Inactive { Skip, Include };

/// What stays as it is when an object gets a new parent.
enum class Keep { LocalPose, WorldPose };

/// A named node of the scene that carries components. The world owns it; hold it by `Ref`.
class SceneObject final : public Referable {
public:
    /// A new, active object in the current world. Without a parent it belongs to the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    SceneObject& CreateChild(std::string name) { return Create(std::move(name), this); }

    /// Searches of the current world's active objects, depth first in the order of creation.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    template <class T>
    static T* FindComponent() {
        for (SceneObject* root : Roots()) {
            if (T* found = root->IsActive() ? root->GetComponentInChildren<T>() : nullptr) return found;
        }
        return nullptr;
    }
    static std::span<SceneObject* const> Roots();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    /// 0 to 31; cameras and collision queries choose by a mask of layers.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursive(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    std::span<SceneObject* const> Children() const { return _children; }
    SceneObject* FindChild(std::string_view name) const;
    bool IsWithin(const SceneObject& ancestor) const;  ///< true of the ancestor itself too
    void SetParent(SceneObject* parent, Keep keep = Keep::LocalPose);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);  ///< beyond the last means last

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component that is a `T`, which may be any base or interface; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    /// These three look at this object first.
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !_parent ? found : _parent->GetComponentInParent<T>();
    }

    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* found = GetComponent<T>()) return found;
        for (const SceneObject* child : _children) {
            if (inactive == Inactive::Skip && !child->_active) continue;
            if (T* found = child->GetComponentInChildren<T>(inactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        Collect(all, inactive);
        return all;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    /// Destroys the object and its descendants at the end of the frame.
    void Destroy();
    /// Destroys them at once. Their memory lasts to the end of the frame, for the sake of callers.
    void DestroyNow();
    bool IsDoomed() const { return _doomed; }

    /// Takes the object's root out of its scene, so that loading another leaves it alone.
    void KeepAcrossScenes();
    /// Makes the components beneath this root take each hook together, in their own order, in the turn of
    /// `turn` among the others, so that one part of a world that many run beside, such as a server's match,
    /// passes through the processor's caches once a step rather than once for each order. Components that
    /// have started keep their place.
    void TakeTurnsTogether(RunOrder turn);
    /// The scene that the object's root belongs to; none when it is kept across scenes.
    const std::optional<std::string>& SceneName() const { return _parent ? _parent->SceneName() : _scene; }

private:
    friend class Component;
    friend class SceneGraph;

    SceneObject(SceneGraph& graph, std::string name) : _graph(graph), _name(std::move(name)) {}

    template <class T>
    void Collect(std::vector<T*>& all, Inactive inactive) const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
        for (const SceneObject* child : _children) {
            if (inactive == Inactive::Include || child->_active) child->Collect(all, inactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void NotifyHierarchyChanged();
    std::vector<SceneObject*>& Siblings() const;

    // What a step reads of an object that moves, its tag, pose, parent and layer, lies together; its name
    // and scene, which no step reads, after. The components come last, and so go first, while all the rest
    // still stands.
    SceneGraph& _graph;
    std::string _tag;
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    int _layer = 0;
    std::uint32_t _turns = 0;  ///< the group of a root that takes its turns together, or none
    RunOrder _turn = RunOrder::Default;
    bool _active = true;
    bool _activeInHierarchy = true;
    bool _doomed = false;
    bool _dying = false;
    std::string _name;
    std::optional<std::string> _scene;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace velkor
