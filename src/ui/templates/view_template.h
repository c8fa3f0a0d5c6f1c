#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/type_name.h"

namespace velkor {

/// One row of the table of templates. Being in the table lets the view loader find a template, and has it
/// checked in every language and shape of screen, and shown by `velkor-sandbox view`.
struct ViewTemplate {
    std::string name;
    std::function<void(SceneObject&)> build;
    /// Fills a built one with data like the game's, the longer the better. May be empty.
    std::function<void(SceneObject&)> showSample;
};

using TemplateTable = std::vector<ViewTemplate>;

/// `TemplateRow(BuildHubView, [](HubView& view) { view.Setup({...}); })`. Any component will do for a `T`.
/// A second row under another name shows another sample of the same view.
template <class T>
ViewTemplate TemplateRow(void (*build)(T&),
                         std::type_identity_t<std::function<void(T&)>> showSample = nullptr,
                         std::string_view name = ShortTypeName<T>()) {
    ViewTemplate row{std::string(name), [build](SceneObject& object) { build(object.AddComponent<T>()); }};
    if (showSample)
        row.showSample = [showSample](SceneObject& object) { showSample(*object.GetComponent<T>()); };
    return row;
}

TemplateTable JoinTables(const std::vector<TemplateTable>& tables);
/// Makes the templates known to the current world.
void RegisterTemplates(const TemplateTable& table);
/// Puts a template on the canvas as a controller would: built, set up while hidden, then presented.
SceneObject& ShowWithSample(const ViewTemplate& row);

}  // namespace velkor
