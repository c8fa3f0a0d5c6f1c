/*
 * Joins tables of templates, registers their build functions by name, and can put one template on
 * the canvas filled with its sample data.
 */
#include "ui/templates/view_template.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "ui/framework/view.h"

namespace velkor {

TemplateTable JoinTables(const std::vector<TemplateTable>& tables) {
    TemplateTable joined;
    for (const TemplateTable& table : tables) joined.insert(joined.end(), table.begin(), table.end());
    return joined;
}

void RegisterTemplates(const TemplateTable& table) {
    for (const ViewTemplate& row : table) Service<Templates>().Register(row.name, row.build);
}

SceneObject& ShowWithSample(const ViewTemplate& row) {
    SceneObject& object = SceneObject::Create(row.name, &Service<Canvas>().Root().Owner());
    row.build(object);
    auto* view = object.GetComponent<IView>();
    // The sample is filled in while the view is hidden. A template without an IView is neither
    // hidden nor presented.
    if (view) view->SetVisible(false);
    if (row.showSample) row.showSample(object);
    if (view) view->Present(false);
    return object;
}

}  // namespace velkor
