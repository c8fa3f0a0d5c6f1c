/*
 * Tells the player to update and runs the caller's action at each press of the button, showing a
 * further message when that action opens no page. Nothing here closes the popup.
 */
#include "screens/popups/force_update_pop_up.h"

#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/theme.h"

namespace velkor {

// The message is built hidden, so it does not show before a press has failed.
void BuildForceUpdatePopUpView(ForceUpdatePopUpView& view) {
    using namespace theme;
    PopUp(view, Column(Gap::Large,
                       Icon("glyph/cloud_download", 128.0f).Tint(Colors::Accent).AlignSelf(Align::Center),
                       Title("force_update.title"), Body("force_update.content"),
                       Body("force_update.cannot_open").Tint(Colors::Danger).Hidden().Into(view.cannotOpen),
                       PrimaryButton("force_update.update").OnClick(view.OnUpdatedPress)));
}

auto ViewControllerFactory::CreateForceUpdateController(std::function<bool()> onUpdatePress) const
    -> Made<ForceUpdatePopUpController> {
    return Make<ForceUpdatePopUpController>(std::move(onUpdatePress));
}

void ForceUpdatePopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnUpdatedPress.Subscribe([this] {
        _gameContext.menuAudioPlayer->MainClick();
        // A missing action counts as a failure, since the left side already makes the result
        // false.
        const bool opened = _onUpdateButtonPress && _onUpdateButtonPress();
        // Set after every press, so a later success takes the message away again.
        _view->cannotOpen->SetActive(!opened);
    });
}

}  // namespace velkor
