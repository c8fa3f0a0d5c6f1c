/*
 * Holds at most one tutorial view at a time, dismissing the old one before the next is presented.
 */
#include "screens/game/ftue_context.h"

#include "ui/framework/view_controller_base.h"

namespace velkor {

void FTUEContext::PresentTutorialView(std::shared_ptr<IViewController> blocker) {
    DismissTutorialView();
    if (!blocker) return;
    _tutorialViewController = blocker;
    blocker->Present(false);
}

void FTUEContext::DismissTutorialView() {
    // The field is emptied before Dismiss runs, so a nested call finds nothing to dismiss again.
    if (const auto held = std::exchange(_tutorialViewController, nullptr))
        if (held->IsPresenting()) held->Dismiss();
}

void FTUEContext::DismissTutorialView(const std::shared_ptr<IViewController>& own) {
    if (!own) return;
    // If another view has since taken its place, that one stays held.
    if (_tutorialViewController == own) _tutorialViewController = nullptr;
    if (own->IsPresenting()) own->Dismiss();
}

}  // namespace velkor
