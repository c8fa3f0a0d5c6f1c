#pragma once

#include <string>

#include "engine/canvas/controls/text_field.h"
#include "metagame/economy/profile_rules.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

struct ChangeNamePopUpModel {
    std::string name;
    bool firstTime = false;  ///< the name is only a suggestion, and the popup cannot be closed
    size_t minChars = ProfileRules::MinLetters - 1;  ///< a name must be longer than this
    size_t maxChars = ProfileRules::MaxLetters;
};

/// Asks for the player's name, and lets through only one that the naming rule takes, as saved: cut to its
/// longest.
class ChangeNamePopUpView final : public AView<ChangeNamePopUpModel> {
public:
    void Setup(const ChangeNamePopUpModel& model) override;
    void Present(bool wasOnScreen) override;

    bool CanSave() const;
    void SaveNewName();
    void Closed();
    void OnTyped();

    Event<const std::string&> OnNameSaved;
    Event<> OnClosed;
    Ref<TextField> name;
    Ref<SceneObject> closeButton;
    Ref<UIRect> nameTip;

private:
    ChangeNamePopUpModel _model;
};

void BuildChangeNamePopUpView(ChangeNamePopUpView& view);

/// Renames the player at once, and tells the server without waiting for it.
class ChangeNamePopUpController final : public AViewController<ChangeNamePopUpView> {
public:
    ChangeNamePopUpController(GameContext& gameContext, UIContext& uiContext, bool firstTime);

private:
    void RegisterViewEvents() override;
    void OnNameSaved(const std::string& name);
    void OnClosed();

    GameContext& _gameContext;
};

}  // namespace velkor
