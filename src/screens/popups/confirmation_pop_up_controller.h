#pragma once

#include <functional>

#include "screens/popups/confirmation_pop_up_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;

/// Asks yes or no. It has closed by the time it reports the answer.
class ConfirmationPopUpController : public AViewController<ConfirmationPopUpView> {
public:
    ConfirmationPopUpController(GameContext& gameContext, UIContext& uiContext,
                                const ConfirmationPopUpModel& model, std::function<void(bool)> result);

private:
    void RegisterViewEvents() override;
    void OnResultClicked(bool yes);

    GameContext& _gameContext;
    std::function<void(bool)> _result;
};

}  // namespace velkor
