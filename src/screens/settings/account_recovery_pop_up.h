#pragma once

#include "engine/core/task.h"
#include "screens/game/game_context.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

struct AccountRecoveryPopUpModel {
    std::string code;  ///< to fill in for the player; may be empty
};

/// Asks for a recovery code.
class AccountRecoveryPopUpView final : public AView<AccountRecoveryPopUpModel> {
public:
    void Setup(const AccountRecoveryPopUpModel& model) override { input->SetText(model.code); }
    void UpdatePressed() { OnPress(input->GetText()); }

    Event<const std::string&> OnPress;
    Event<> OnClose;

    Ref<TextField> input;
};

void BuildAccountRecoveryPopUpView(AccountRecoveryPopUpView& view);

/// Moves this device onto the account that a recovery code names.
class AccountRecoveryPopUpController final : public AViewController<AccountRecoveryPopUpView> {
public:
    AccountRecoveryPopUpController(GameContext& gameContext, UIContext& uiContext,
                                   std::function<void()> onUpdateButtonPress)
        : AViewController(uiContext),
          _gameContext(gameContext),
          _onUpdateButtonPress(std::move(onUpdateButtonPress)) {}

    void Init() override;

private:
    void RegisterViewEvents() override;
    void OnUpdatePressed(const std::string& code);
    Task<> RecoverProgress(std::string code);

    GameContext& _gameContext;
    std::function<void()> _onUpdateButtonPress;
};

}  // namespace velkor
