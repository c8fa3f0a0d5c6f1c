/*
 * Shows every view template with sample data at three screen sizes, once in English and once in
 * Spanish, and reports each fault found as its own failure. Template names must be unique, and at
 * the end the log must hold no errors.
 */
#include "screens/view_templates.h"

#include <set>

#include "art/pictures/catalogue_pictures.h"
#include "engine/input/screen.h"
#include "engine/io/command_line.h"
#include "tests/engine/scene/world_test_base.h"
#include "ui/localization/localization_manager.h"
#include "ui/templates/view_check.h"

namespace velkor {
namespace {

// A 4:3, a 16:9 and a wide 21:9 screen.
constexpr PixelSize Screens[] = {{1024, 768}, {1280, 720}, {2520, 1080}};

class EveryTemplate : public WorldTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryTemplate, IsCompleteAndFitsEveryShapeOfScreen) {
    constexpr double EntranceSeconds = 3.0;
    // Long frames keep the run short: 3 seconds of entrance animation take 12 frames for each view
    // and size.
    frameSeconds = 0.25;
    LocalizationManager::Start(GetParam());
    const TemplateTable table = AllViewTemplates();
    RegisterTemplates(table);
    RegisterCataloguePictures();
    std::set<std::string> names;
    for (const ViewTemplate& row : table) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " is in the table twice";
        for (const auto [width, height] : Screens) {
            Service<Screen>().Resize(width, height);
            const ViewCheck check;
            const Ref<SceneObject> view = ShowWithSample(row);
            Run(EntranceSeconds);
            if (!view) continue;
            for (const std::string& fault : check.FaultsOf(*view)) {
                ADD_FAILURE() << row.name << " at " << width << "x" << height << ": " << fault;
            }
            // Removed at once, so the next size starts without this view on screen.
            view->DestroyNow();
        }
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTemplate, testing::Values("en", "es"));

}  // namespace
}  // namespace velkor
