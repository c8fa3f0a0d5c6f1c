/*
 * Lays a full-screen area over the tutorial layer and passes each touch on from the blocker
 * component to the view's event and then to the controller's callback. The view has to be built
 * before its Setup runs, which uses the blocker that the builder fills in.
 */
#include "progression/ftue/tutorial_invisible_blocker.h"

#include "progression/ftue/ui_blocker_view.h"
#include "ui/theme/theme.h"

namespace velkor {

void BuildTutorialInvisibleBlockerView(TutorialInvisibleBlockerView& view) {
    using namespace theme;
    Compose(view, Area(Area().Named("Blocker").Fill().With<UIBlockerView>().Into(view._blocker))
                      .Fill()
                      .OnLayer(SortLayer::Tutorial));
    view._blocker->_capturedOnClickEvent = [&view] { view.OnPressed(); };
}

void TutorialInvisibleBlockerView::Setup(const TutorialInvisibleBlockerViewModel&) {
    _blocker->behaviour = UIBlockerView::Behaviour::Capture;
    // With no area set, the blocker's click handler returns before reporting; its own rectangle
    // makes the whole surface count.
    _blocker->SetInteractableArea(&_blocker->GetRect());
}

TutorialInvisibleBlockerViewController::TutorialInvisibleBlockerViewController(UIContext& uiContext)
    : AViewController(uiContext) {
    _view->Setup({});
}

void TutorialInvisibleBlockerViewController::RegisterViewEvents() {
    GetView().GetRect().BringToFront();
    _subscriptions += _view->OnPressed.Subscribe([this] {
        if (OnPressed) OnPressed();
    });
}

}  // namespace velkor
