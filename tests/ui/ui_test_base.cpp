/*
 * Sets up the language, then the templates, then the fade, which must exist before the navigator
 * that is given it.
 */
#include "tests/ui/ui_test_base.h"

#include "ui/localization/localization_manager.h"

namespace velkor {

UITest::UITest(const TemplateTable& templates) {
    LocalizationManager::Start("en");
    RegisterTemplates(templates);
    fade = FadeTransition::Create();
    uiContext = {std::make_shared<ResourcePoolViewLoader>(), std::make_shared<Navigator>(*fade, loading),
                 std::make_shared<PopUpManager>()};
}

}  // namespace velkor
