#pragma once

#include "programs/sandbox/ui_sample/sample_templates.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/ui/ui_driver.h"
#include "ui/framework/fade_transition.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/framework/view_controller_base.h"
#include "ui/templates/ui_templates.h"

namespace velkor {

/// A world with English texts, some templates, the services of the interface, and a driver to play it with.
class UITest : public WorldTest {
public:
    /// The sample's templates are among the default ones, for the tests of the framework.
    explicit UITest(const TemplateTable& templates = JoinTables({UITemplates(), SampleTemplates()}));

    Ref<FadeTransition> fade;
    NullLoading loading;
    UIContext uiContext;
    UIDriver ui{world, [this] { Step(); }};
};

}  // namespace velkor
