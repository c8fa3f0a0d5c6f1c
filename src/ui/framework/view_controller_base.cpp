/*
 * Takes a loaded view through presenting and dismissing, and hands it back to the loader once per
 * presentation.
 */
#include "ui/framework/view_controller_base.h"

#include "engine/scene/world.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

void ViewControllerBase::Present(bool wasOnScreen) {
    _viewReturned = false;
    RegisterViewEvents();
    _loadedView->Present(wasOnScreen);
    Presented.Raise();
    // Stays false when a handler has dismissed the controller during the calls above.
    _isPresenting = !_viewReturned;
}

void ViewControllerBase::Dismiss() {
    // The empty closure does its work by holding a strong reference until it is run and dropped.
    World::Current().Post([self = weak_from_this().lock()] {});
    UnregisterViewEvents();
    _subscriptions.Clear();
    // Once it is back in the pool, the view may be another controller's.
    if (!std::exchange(_viewReturned, true) && _loadedView) {
        _loadedView->Dismiss();
        _uiContext.loader->Unload(*_loadedView);
    }
    Dismissed.Raise();
    _isPresenting = false;
}

void ViewControllerBase::ClosePopUp() {
    _uiContext.popUpManager->Close(*this);
}

}  // namespace velkor
