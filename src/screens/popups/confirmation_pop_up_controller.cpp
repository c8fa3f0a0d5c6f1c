/*
 * Asks a yes-or-no question and hands the answer to a callback. The factory packs the texts into a
 * model, the constructor gives it to the view, and the view's single result event comes back to
 * `OnResultClicked`, which plays a sound, closes the popup and reports, in that order.
 */
#include "screens/popups/confirmation_pop_up_controller.h"

#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {

auto ViewControllerFactory::CreateConfirmationPopUp(std::string title, std::string msg, std::string yes,
                                                    std::string no, std::function<void(bool)> result) const
    -> Made<ConfirmationPopUpController> {
    return Make<ConfirmationPopUpController>(
        ConfirmationPopUpModel{std::move(title), std::move(msg), std::move(yes), std::move(no)},
        std::move(result));
}

auto ViewControllerFactory::CreateHCConfirmationPopUp(std::string title, std::string msg, std::string yes,
                                                      std::string no, std::string_view icon,
                                                      std::function<void(bool)> result) const
    -> Made<ConfirmationPopUpController> {
    // Builds on the plain confirmation, so that the two differ in nothing but the icon on the yes
    // button.
    const auto popUp = CreateConfirmationPopUp(std::move(title), std::move(msg), std::move(yes),
                                               std::move(no), std::move(result));
    // Has to follow the creation: the constructor calls the view's `Setup`, which clears the icon.
    popUp->GetView().SetIcon(icon);
    return popUp;
}

ConfirmationPopUpController::ConfirmationPopUpController(GameContext& gameContext, UIContext& uiContext,
                                                         const ConfirmationPopUpModel& model,
                                                         std::function<void(bool)> result)
    : AViewController(uiContext), _gameContext(gameContext), _result(std::move(result)) {
    _view->Setup(model);
}

void ConfirmationPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnResult.Subscribe([this](bool yes) { OnResultClicked(yes); });
}

void ConfirmationPopUpController::OnResultClicked(bool yes) {
    // The sound is left out where there is no audio player; yes and no sound different.
    if (IMenuAudioPlayer* audio = _gameContext.menuAudioPlayer) yes ? audio->MainClick() : audio->MainBack();
    ClosePopUp();
    // Reported last, so a callback that opens another popup does so after this one has been told
    // to close. The controller must still exist at this point, as `_result` is its own member. An
    // empty callback is allowed.
    if (_result) _result(yes);
}

}  // namespace velkor
