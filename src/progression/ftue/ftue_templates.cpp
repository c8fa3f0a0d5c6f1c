#include "foundation/text/localizer.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/view_templates.h"

namespace velkor {

TemplateTable FTUETemplates() {
    return {
        TemplateRow(BuildTutorialBlockerView,
                    [](TutorialBlockerView& view) {
                        view.Setup({TutorialBlockerModel::Mode::ClickAnywhere,
                                    nullptr,
                                    nullptr,
                                    {LocalizedText("ftue.tour_promotion_popup.msg.1")},
                                    {}});
                    }),
        TemplateRow(BuildTutorialHandView),
    };
}

}  // namespace velkor
