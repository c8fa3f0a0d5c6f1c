/*
 * Makes objects from named builders: `Instantiate` creates an object named after the template,
 * under the given parent, and lets the builder fill it in.
 */
#include "engine/scene/templates.h"

#include <fmt/core.h>

namespace velkor {

void Templates::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

std::vector<std::string> Templates::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders) names.push_back(name);
    return names;
}

SceneObject& Templates::Instantiate(std::string_view name, SceneObject* parent) const {
    const auto found = _builders.find(name);
    if (found == _builders.end())
        throw std::out_of_range(fmt::format("There is no template named \"{}\"", name));

    SceneObject& object = SceneObject::Create(found->first, parent);
    try {
        found->second(object);
    } catch (...) {
        // Takes the half-filled object out of the hierarchy before the builder's exception reaches
        // the caller.
        object.DestroyNow();
        throw;
    }
    return object;
}

}  // namespace velkor
