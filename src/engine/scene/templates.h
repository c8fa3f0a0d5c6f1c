#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace velkor {

/// The objects that a world can make by name. A template is a function that fills in a fresh object.
class Templates {
public:
    using Builder = std::function<void(SceneObject&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return _builders.contains(name); }
    std::vector<std::string> Names() const;

    /// Throws for an unknown name.
    SceneObject& Instantiate(std::string_view name, SceneObject* parent = nullptr) const;

    /// The new object's `T`. Throws when the template gives it none.
    template <class T>
    T& Instantiate(std::string_view name, SceneObject* parent = nullptr) const {
        return *Ref<T>(Instantiate(name, parent).GetComponent<T>());
    }

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace velkor
