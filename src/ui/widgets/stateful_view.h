#pragma once

#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/scene_object.h"

namespace velkor {

/// For each state of a view, the objects that are shown in it.
template <class TState>
using ToggleableObjects = OrderedMap<TState, std::vector<Ref<SceneObject>>>;

/// Shows the objects of that state, and hides those that are listed only under others.
template <class TState>
void Toggle(const ToggleableObjects<TState>& objects, TState state) {
    for (const bool shown : {false, true}) {
        for (const auto& [key, listed] : objects) {
            if ((key == state) != shown) continue;
            for (const auto& object : listed) object->SetActive(shown);
        }
    }
}

/// A part of a view that shows one set of objects for each state. It shows nothing until one is set.
template <class TState>
class ViewComponent : public UIComponent {
public:
    TState State() const { return _state; }

    void SetState(TState state) {
        _state = state;
        Toggle(toggleableObjects, state);
        OnUpdateState(state);
    }

    ToggleableObjects<TState> toggleableObjects;

protected:
    virtual void OnUpdateState(TState) {}

private:
    TState _state{};
};

}  // namespace velkor
