#pragma once

#include <functional>
#include <string>

#include "engine/canvas/text/label.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct InfoPopUpModel {
    std::string title;
    std::string message;
    std::string confirmation;  ///< "OK" when blank
    bool displayClose = true;
    bool displayOk = true;
};

class InfoPopUpView final : public AView<InfoPopUpModel> {
public:
    /// The confirmation's text where the model gives none.
    static constexpr const char* DefaultConfirmation = "controls.ok";

    void Setup(const InfoPopUpModel& model) override;

    Event<> OnConfirm;
    Ref<Label> title;
    Ref<Label> message;
    Ref<Label> confirmation;
    Ref<SceneObject> okButton;
    Ref<SceneObject> closeButton;
};

void BuildInfoPopUpView(InfoPopUpView& view);

/// The game's message box. `closed` runs while it is still on the stack.
class InfoPopUpController final : public AViewController<InfoPopUpView> {
public:
    InfoPopUpController(GameContext& gameContext, UIContext& uiContext, const InfoPopUpModel& model,
                        std::function<void()> closed);

private:
    void RegisterViewEvents() override;
    void Close();

    GameContext& _gameContext;
    std::function<void()> _closed;
};

}  // namespace velkor
