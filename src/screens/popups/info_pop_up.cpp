/*
 * Shows a message with an OK button and a close button, each of which the model can turn off. Both
 * raise the same event, so the controller plays one sound, runs the callback and closes without
 * knowing which was pressed.
 */
#include "screens/popups/info_pop_up.h"

#include "engine/core/text.h"
#include "foundation/text/localizer.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/theme/key_shortcut.h"
#include "ui/theme/theme.h"

namespace velkor {

void InfoPopUpView::Setup(const InfoPopUpModel& model) {
    title->SetText(model.title);
    message->SetText(model.message);
    // Trimming serves only the test for blankness: "  " gives the default text, while " Go " is
    // shown with its spaces.
    confirmation->SetText(Text::Trim(model.confirmation).empty() ? LocalizedText(DefaultConfirmation)
                                                                 : model.confirmation);
    // A model that turns off both leaves the player no visible button to close the popup with.
    okButton->SetActive(model.displayOk);
    closeButton->SetActive(model.displayClose);
}

void BuildInfoPopUpView(InfoPopUpView& view) {
    using namespace theme;
    // One button fills two references: the object, which `Setup` shows or hides, and its label,
    // which takes the confirmation text.
    PopUp(view,
          Column(Gap::Large, Title().Into(view.title), Body().Into(view.message),
                 PrimaryButton()
                     .Named("Ok")
                     .With<KeyShortcut>(Key::Enter)
                     .OnClick(view.OnConfirm)
                     .Into(view.okButton)
                     .Into(view.confirmation)),
          CloseButton().OnClick(view.OnConfirm).Into(view.closeButton));
}

auto ViewControllerFactory::CreateInfoPopUp(const InfoPopUpModel& model, std::function<void()> closed) const
    -> Made<InfoPopUpController> {
    return Make<InfoPopUpController>(model, std::move(closed));
}

InfoPopUpController::InfoPopUpController(GameContext& gameContext, UIContext& uiContext,
                                         const InfoPopUpModel& model, std::function<void()> closed)
    : AViewController(uiContext), _gameContext(gameContext), _closed(std::move(closed)) {
    _view->Setup(model);
}

void InfoPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnConfirm.Subscribe([this] { Close(); });
}

void InfoPopUpController::Close() {
    if (_gameContext.menuAudioPlayer) _gameContext.menuAudioPlayer->MainClick();
    // Runs before the closing, the reverse of the confirmation popup, which closes first and then
    // reports. A callback moved from one to the other must not count on the same order.
    if (_closed) _closed();
    ClosePopUp();
}

}  // namespace velkor
