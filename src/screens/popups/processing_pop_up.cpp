/*
 * Lays out a spinner over a title and a message, with no button in the column, and makes the
 * controller from the UI context alone.
 */
#include "screens/popups/processing_pop_up.h"

#include "screens/game/view_controller_factory.h"
#include "ui/theme/theme.h"

namespace velkor {

void BuildProcessingPopUpView(ProcessingPopUpView& view) {
    using namespace theme;
    PopUp(view, Column(Gap::Large, Spinner().AlignSelf(Align::Center), Title("processing.title"),
                       Body("processing.message")));
}

auto ViewControllerFactory::CreateProcessingPopUp() const -> Made<ProcessingPopUpController> {
    return std::make_shared<ProcessingPopUpController>(_uiContext);
}

}  // namespace velkor
