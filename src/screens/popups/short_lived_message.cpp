/*
 * Shows a message, waits, fades it out and then removes the popup. The view runs the timing and
 * raises Dismissed; the controller closes itself on that event and calls the callback.
 */
#include "screens/popups/short_lived_message.h"

#include "engine/canvas/ui_motions.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr float ReadingSeconds = 3.0f;
constexpr float FadeSeconds = 0.5f;

}  // namespace

void ShortLivedMessageView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    // An earlier fade may still be running on the group. It is stopped before alpha is restored,
    // or it would go on dimming the new showing.
    Tween::KillAll(*group);
    group->SetAlpha(1.0f);
    // Dismissed comes 3.5 seconds after Present: 3 to read and 0.5 to fade.
    FadeTo(*group, 0.0f, FadeSeconds).SetDelay(ReadingSeconds).OnComplete([this] { Dismissed(); });
}

void BuildShortLivedMessageView(ShortLivedMessageView& view) {
    using namespace theme;
    FullScreen(view, SortLayer::PopUp, Area(),
               {Plate(Gap::Small, Heading().Into(view.textMessage))
                    .Opacity()
                    .Into(view.group)
                    .At(Anchor::Top, {0.0f, -TopBarRoom})});
}

ShortLivedMessageViewController::ShortLivedMessageViewController(UIContext& uiContext, std::string message,
                                                                 std::function<void()> callback)
    : AViewController(uiContext), _callback(std::move(callback)) {
    _view->Setup({std::move(message)});
}

void ShortLivedMessageViewController::RegisterViewEvents() {
    _subscriptions += _view->Dismissed.Subscribe([this] { ViewDismissed(); });
}

void ShortLivedMessageViewController::ViewDismissed() {
    ClosePopUp();
    // Covers the case where the controller is still presenting after ClosePopUp.
    if (IsPresenting()) Dismiss();
    // The callback comes last, after the message is taken away, and may be empty.
    if (_callback) _callback();
}

}  // namespace velkor
