#include "foundation/text/localizer.h"
#include "screens/popups/info_pop_up.h"
#include "screens/popups/wait_pop_up.h"
#include "screens/view_templates.h"

namespace velkor {

TemplateTable PopUpTemplates() {
    return {
        TemplateRow(BuildInfoPopUpView,
                    [](InfoPopUpView& view) {
                        view.Setup({LocalizedText("error.join_title"), LocalizedText("error.join_message")});
                    }),
        TemplateRow(BuildWaitPopUpView, [](WaitPopUpView& view) { view.Setup({}); }),
    };
}

}  // namespace velkor
