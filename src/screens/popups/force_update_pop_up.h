#pragma once

#include <functional>

#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct ForceUpdatePopUpModel {};

/// Says that this build may no longer play.
class ForceUpdatePopUpView final : public AView<ForceUpdatePopUpModel> {
public:
    void Setup(const Model&) override { cannotOpen->SetActive(false); }

    Event<> OnUpdatedPress;
    /// Where the button opened no page, the player is told where else to update.
    Ref<SceneObject> cannotOpen;
};

void BuildForceUpdatePopUpView(ForceUpdatePopUpView& view);

/// Runs the caller's action at each press of its button, and never closes. The action answers whether it
/// opened a page.
class ForceUpdatePopUpController final : public AViewController<ForceUpdatePopUpView> {
public:
    ForceUpdatePopUpController(GameContext& gameContext, UIContext& uiContext,
                               std::function<bool()> onUpdatePress)
        : AViewController(uiContext),
          _gameContext(gameContext),
          _onUpdateButtonPress(std::move(onUpdatePress)) {}

private:
    void RegisterViewEvents() override;

    GameContext& _gameContext;
    std::function<bool()> _onUpdateButtonPress;
};

}  // namespace velkor
