/*
 * Lets the player enter a recovery code and swaps the access token stored on this device for the
 * one that the code brings back. The popup opens with the clipboard's text if that has the length
 * of a code. Confirming closes the popup first and sends the request afterwards, so the result
 * shows up as an error popup or as a reloaded menu.
 */
#include "screens/settings/account_recovery_pop_up.h"

#include "engine/input/clipboard.h"
#include "foundation/info/player_identity.h"
#include "metagame/providers/providers.h"
#include "screens/game/app_root.h"
#include "screens/game/view_controller_factory.h"
#include "screens/popups/info_pop_up.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr int CodeLength = 8;  // characters

bool LooksLikeCode(std::string_view text) {
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). "é" is C3 A9:
    // C3 counts, A9 does not. A line break copied along with a code counts too, and makes it too
    // long.
    const auto startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    return std::ranges::count_if(text, startsCharacter) == CodeLength;
}

}  // namespace

void BuildAccountRecoveryPopUpView(AccountRecoveryPopUpView& view) {
    using namespace theme;
    PopUp(view,
          Column(Gap::Large, Title("account_recovery.title"), Body("account_recovery.message").Width(800),
                 InputBox("account_recovery.code").Width(480).Into(view.input),
                 PrimaryButton("account_recovery.recover")
                     .OnClick(view, &AccountRecoveryPopUpView::UpdatePressed)),
          CloseButton().OnClick(view.OnClose));
    // Submitting the text box takes the same path as the button; the view reads the text from the
    // input itself.
    view.input->Submitted.Connect([&view](const std::string&) { view.UpdatePressed(); });
}

std::shared_ptr<AccountRecoveryPopUpController> ViewControllerFactory::CreateAccountRecoveryController(
    std::function<void()> onUpdatePress) const {
    return Make<AccountRecoveryPopUpController>(std::move(onUpdatePress));
}

void AccountRecoveryPopUpController::Init() {
    const std::string copied = Service<Clipboard>().Text();
    // The length test decides only what is filled in, not what may be sent.
    _view->Setup({LooksLikeCode(copied) ? copied : ""});
}

void AccountRecoveryPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnPress.Subscribe([this](const std::string& code) { OnUpdatePressed(code); });
    _subscriptions += _view->OnClose.Subscribe([this] {
        _gameContext.menuAudioPlayer->MainBack();
        ClosePopUp();
    });
}

void AccountRecoveryPopUpController::OnUpdatePressed(const std::string& code) {
    _gameContext.menuAudioPlayer->MainClick();
    if (_onUpdateButtonPress) _onUpdateButtonPress();
    ClosePopUp();
    RecoverProgress(code);
}

Task<> AccountRecoveryPopUpController::RecoverProgress(std::string code) {
    // The popup is already closed when the reply arrives, so this reference keeps the controller
    // alive across the wait. The code is taken by value for the same reason.
    const auto self = Share(this);
    const auto reply = co_await _gameContext.Metagame()->profile.RecoverProgress(code);
    // Storing an empty token would lose the account that this device has.
    if (reply.error || reply.record.accessToken == UniqueId::Empty) {
        _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateInfoPopUp(
            {.title = "oops", .message = "Something went wrong. Contact player support"}));
        co_return;
    }
    // Reached only with a usable token, which is stored before the menu is loaded with a forced
    // reconnect.
    KeychainAccess::SaveKeychainString(reply.record.accessToken.ToString());
    _gameContext.app->LoadMenu({.forceReconnect = true});
}

}  // namespace velkor
