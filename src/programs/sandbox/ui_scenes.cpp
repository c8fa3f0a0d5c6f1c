/*
 * Opens the interface in the sandbox, either as one named template with sample data or as the
 * running sample. Both scenes go through StartInterface, which sets up a plain camera, the
 * language, the pictures and the templates before a view is made. ViewScene then shows its view
 * and logs the faults that ViewCheck finds.
 */
#include <algorithm>

#include "art/pictures/catalogue_pictures.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/waits.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "programs/sandbox/ui_sample/sample_templates.h"
#include "programs/sandbox/ui_sample/test_initializer.h"
#include "screens/view_templates.h"
#include "ui/localization/localization_manager.h"
#include "ui/templates/view_check.h"

namespace velkor::sandbox {
namespace {

constexpr std::string_view DefaultTemplate = "GalleryView";
/// Stands in for the scene behind a view that does not cover it.
constexpr Color SceneColor = Color::Hex(0x4A6076);
// Gives the entrance time to finish, so that the check looks at the view at rest.
constexpr double EntranceSeconds = 0.9;

TemplateTable StartInterface(const Options& options) {
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.background = SceneColor;
    camera.showsSky = false;
    LocalizationManager::Start(options.language);
    RegisterCataloguePictures();
    TemplateTable table = JoinTables({AllViewTemplates(), SampleTemplates()});
    RegisterTemplates(table);
    return table;
}

// The result refers into `table`, which must outlive it. An unknown name throws, and the message
// lists the names there are.
const ViewTemplate& FindTemplate(const TemplateTable& table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &ViewTemplate::name);
    if (found != table.end()) return *found;
    std::vector<std::string> names;
    for (const ViewTemplate& row : table) names.push_back(row.name);
    throw std::invalid_argument(
        fmt::format("there is no template named \"{}\"; there are {}", name, Text::Join(names, ", ")));
}

// Takes the row by value because the coroutine outlives the table in ViewScene; a reference would
// dangle after the first wait.
Task<> ShowAndCheck(ViewTemplate row) {
    const ViewCheck check;
    const Ref<SceneObject> view = ShowWithSample(row);
    co_await RealSeconds(EntranceSeconds);
    // The view may have been destroyed during the wait, and then there is nothing to check.
    if (!view) co_return;
    for (const std::string& fault : check.FaultsOf(*view)) Log::Warning("{}", fault);
}

}  // namespace

void ViewScene(const Options& options) {
    const TemplateTable table = StartInterface(options);
    ShowAndCheck(FindTemplate(table, options.name ? *options.name : DefaultTemplate));
}

void UiSampleScene(const Options& options) {
    // The returned table is not needed here; the call is made for what it sets up and registers.
    StartInterface(options);
    SceneObject::Create("Sample").AddComponent<sample::TestInitializer>();
}

}  // namespace velkor::sandbox
