#pragma once

#include <algorithm>
#include <ranges>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/type_name.h"

namespace velkor {

template <class T>
T& GetOrAddComponent(SceneObject& object) {
    T* existing = object.GetComponent<T>();
    return existing ? *existing : object.AddComponent<T>();
}

/// Whichever way round the corners go.
bool PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t2);

namespace Utils {

void ResetLocal(Transform& transform);
/// At the end of the frame.
void DestroyChildren(SceneObject& parent);
/// Depth first; null when there is none.
SceneObject* RecursiveFindChild(const SceneObject& parent, std::string_view name);

/// The `T` on the object that is tagged with `T`'s short name, or null.
template <class T>
T* FindTypeTag() {
    const SceneObject* tagged = SceneObject::FindWithTag(ShortTypeName<T>());
    return tagged ? tagged->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindTypeTagList() {
    std::vector<T*> found;
    for (const SceneObject* tagged : SceneObject::FindAllWithTag(ShortTypeName<T>())) {
        if (T* component = tagged->GetComponent<T>()) found.push_back(component);
    }
    return found;
}

/// The nearest of the first `count` hits: the earlier of equals, and 0 when there are none.
int GetClosestRaycastHitIndex(const auto& hits, int count) {
    const auto first = std::ranges::begin(hits);
    const auto distance = [](const auto& hit) { return hit.distance; };
    return static_cast<int>(std::ranges::min_element(first, first + count, {}, distance) - first);
}

/// A list of one draws no number from the world's generator.
const auto& Random(const std::ranges::random_access_range auto& list) {
    const auto count = static_cast<int>(std::ranges::size(list));
    if (count == 0) throw std::out_of_range("List needs at least one entry to call Random()");
    return std::ranges::begin(list)[count == 1 ? 0 : Service<velkor::Random>().Range(0, count)];
}

}  // namespace Utils
}  // namespace velkor
